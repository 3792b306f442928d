#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "file_size_limit.h"
#include "platform/clock.h"
#include "platform/text_mode.h"

namespace {

class ReplacementFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("nuv_replace_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::string Contents(const std::string& name) const {
        std::string bytes;
        platform::ReadBinaryFile(At(name), bytes);
        return bytes;
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::filesystem::path dir;
};

TEST_F(ReplacementFileTest, CopyReplacesTheTargetWholeOrNotAtAll) {
    const std::string big(4096, 'b');
    ASSERT_TRUE(platform::WriteBinaryFile(At("source"), big));
    ASSERT_TRUE(platform::WriteBinaryFile(At("target"), "old"));
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(platform::CopyFileReplacing(At("source"), At("target"), false));
    }
    EXPECT_EQ(Contents("target"), "old");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target"}));

    EXPECT_TRUE(platform::CopyFileReplacing(At("source"), At("target"), false));
    EXPECT_EQ(Contents("target"), big);
    EXPECT_FALSE(platform::CopyFileReplacing(At("missing"), At("target"), false));
    EXPECT_EQ(Contents("target"), big);
}

TEST_F(ReplacementFileTest, CopyThatMayNotReplaceLeavesAnExistingTarget) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("source"), "new"));
    ASSERT_TRUE(platform::WriteBinaryFile(At("target"), "old"));
    EXPECT_FALSE(platform::CopyFileReplacing(At("source"), At("target"), true));
    EXPECT_EQ(Contents("target"), "old");
    EXPECT_TRUE(platform::CopyFileReplacing(At("source"), At("fresh"), true));
    EXPECT_EQ(Contents("fresh"), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"source", "target", "fresh"}));

    // The same holds at the rename itself, when the target appeared after the copy began.
    platform::ReplacementFile file(At("late"));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(platform::WriteBinaryFile(file.TempPath(), "mine"));
    ASSERT_TRUE(platform::WriteBinaryFile(At("late"), "theirs"));
    EXPECT_FALSE(file.CommitUnlessExists());
    EXPECT_EQ(Contents("late"), "theirs");
}

TEST_F(ReplacementFileTest, StaleNewFilesOfTheTargetAloneAreRemoved) {
    const platform::FileTime now = platform::SystemTimeAsFileTime();
    const platform::FileTime minute = platform::kFileTimeTicksPerMinute;
    struct Case { const char* name; platform::FileTime age; bool stays; };
    const Case cases[] = {
        {".12.xml.Ab3dE9", 31 * minute, false},
        {".12.xml.zzzzzz", 29 * minute, true},   // a write that may still run
        {".12.xml.Ab3dE", 31 * minute, true},    // not six characters
        {".12.xml.Ab-dE9", 31 * minute, true},
        {"12.xml.Ab3dE9", 31 * minute, true},
        {".12.cpy.Ab3dE9", 31 * minute, true},   // another target's
        {"12.xml", 31 * minute, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteBinaryFile(At(c.name), "x"));
        ASSERT_TRUE(platform::SetFileTimes(At(c.name), 0, now - c.age));
    }
    std::filesystem::create_directory(dir / ".12.xml.Folder");
    ASSERT_TRUE(platform::SetFileTimes(At(".12.xml.Folder"), 0, now - 31 * minute));

    platform::RemoveStaleReplacements(At("12.xml"), 30 * minute);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(At(c.name)), c.stays) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dir / ".12.xml.Folder"));
}

}  // namespace
