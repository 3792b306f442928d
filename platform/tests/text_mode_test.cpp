/*
 * Tests the text-mode helpers: converting line ends between LF and CRLF in strings, writing and
 * reading files through that conversion, reading characters one at a time, and reporting failure
 * on a path that cannot be reached.
 */
#include "platform/text_mode.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(TextModeTest, LineEndsConvertBothWays) {
    EXPECT_EQ(platform::ToTextMode("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(platform::FromTextMode("a\r\nb\r\n"), "a\nb\n");
    // A lone CR is not a line end and survives reading.
    EXPECT_EQ(platform::FromTextMode("a\rb\r"), "a\rb\r");
}

TEST(TextModeTest, FileRoundTripKeepsTextAndWritesCrLf) {
    auto path = std::filesystem::temp_directory_path() / "nuv_text_mode_test.txt";
    const std::string text = "<root>\n\t<a>x</a>\n</root>";
    ASSERT_TRUE(platform::WriteTextFile(path.string(), text));
    std::string bytes, back;
    // Reading the file raw proves CRLF is on disk; ReadTextFile then proves the round trip
    // restores LF.
    ASSERT_TRUE(platform::ReadBinaryFile(path.string(), bytes));
    EXPECT_EQ(bytes, "<root>\r\n\t<a>x</a>\r\n</root>");
    ASSERT_TRUE(platform::ReadTextFile(path.string(), back));
    EXPECT_EQ(back, text);
    std::filesystem::remove(path);
}

TEST(TextModeTest, CharactersReadInTextModeJoinCrLf) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // Only a CR followed by LF is joined; the other two CRs reach the caller unchanged.
    std::fputs("a\r\nb\rc\r", f);
    std::rewind(f);
    std::string read;
    for (int c; (c = platform::GetTextModeChar(f)) != EOF;) read += static_cast<char>(c);
    std::fclose(f);
    EXPECT_EQ(read, "a\nb\rc\r");
}

TEST(TextModeTest, MissingFileIsReported) {
    std::string text;
    EXPECT_FALSE(platform::ReadTextFile("/nonexistent/dir/file.txt", text));
    EXPECT_FALSE(platform::WriteTextFile("/nonexistent/dir/file.txt", "x"));
}

}  // namespace
