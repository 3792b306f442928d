/*
 * Tests the model's file calls: copying with and without fail-if-exists, backslashes read as
 * folder separators, and SameFile comparing files rather than spellings. It also covers setting
 * and reading file times, temporary names that carry a prefix, and the names KeptFileName gives to
 * files kept aside. Each test works in a folder of its own under the system's temporary directory,
 * which it empties first and removes at the end.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/text_mode.h"

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and test name make the folder unique per test and run, and the
        // remove_all below clears anything a crashed run left behind.
        dir = std::filesystem::temp_directory_path() /
              ("nuv_fs_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(FileSystemTest, CopyHonoursFailIfExists) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("a"), "first"));
    ASSERT_TRUE(platform::WriteBinaryFile(At("b"), "second"));
    // With fail-if-exists set, the copy fails and "b" keeps its bytes; without it, the copy
    // overwrites them.
    EXPECT_FALSE(platform::CopyFile(At("a"), At("b"), true));
    std::string bytes;
    ASSERT_TRUE(platform::ReadBinaryFile(At("b"), bytes));
    EXPECT_EQ(bytes, "second");
    EXPECT_TRUE(platform::CopyFile(At("a"), At("b"), false));
    ASSERT_TRUE(platform::ReadBinaryFile(At("b"), bytes));
    EXPECT_EQ(bytes, "first");
    EXPECT_TRUE(platform::CopyFile(At("a"), At("c"), true));
    EXPECT_FALSE(platform::CopyFile(At("missing"), At("d"), false));
}

TEST_F(FileSystemTest, BackslashPathsReachTheSameFile) {
    // The model calls read each backslash as a folder separator, so this makes three nested
    // folders.
    ASSERT_TRUE(platform::CreateDirectories(At("doc\\00\\00\\00")));
    EXPECT_TRUE(platform::DirectoryExists(At("doc/00/00/00")));
    ASSERT_TRUE(platform::WriteBinaryFile(At("doc\\00\\00\\00\\00000001.nuv"), "x"));
    EXPECT_TRUE(platform::FileExists(At("doc/00/00/00/00000001.nuv")));
    EXPECT_TRUE(platform::DeleteFile(At("doc\\00\\00\\00\\00000001.nuv")));
    EXPECT_FALSE(platform::FileExists(At("doc/00/00/00/00000001.nuv")));
}

TEST_F(FileSystemTest, SameFileComparesFilesNotSpellings) {
    ASSERT_TRUE(platform::CreateDirectories(At("sys")));
    ASSERT_TRUE(platform::WriteBinaryFile(At("sys/12.xml"), "store"));
    ASSERT_TRUE(platform::WriteBinaryFile(At("sys/other.xml"), "other"));
    std::filesystem::create_hard_link(At("sys/12.xml"), At("linked.xml"));
    const std::string store = At("sys/12.xml");
    struct Case { std::string other; bool same; };
    // The first four spellings name the same file, through a dot, doubled slashes, ".." with a
    // backslash, and a hard link; a different file or a missing one does not match.
    const Case cases[] = {
        {At("sys/./12.xml"), true},
        {"/" + At("sys//12.xml"), true},
        {At("sys/../sys\\12.xml"), true},
        {At("linked.xml"), true},
        {At("sys/other.xml"), false},
        {At("sys/missing.xml"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::SameFile(store, c.other), c.same) << c.other;
    // Files that do not exist compare by their normalised absolute paths.
    EXPECT_TRUE(platform::SameFile(At("new/a.xml"), At("new/../new/./a.xml")));
    EXPECT_FALSE(platform::SameFile(At("new/a.xml"), At("new/b.xml")));
}

TEST_F(FileSystemTest, FileTimesRoundTripThroughSetAndStat) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("t"), "x"));
    platform::FileTime when = platform::FileTimeFromUnix(1'400'000'000, 0);
    // The second argument sets the access time and the third the write time, here 31 minutes of
    // ticks earlier.
    ASSERT_TRUE(platform::SetFileTimes(At("t"), when, when - 31 * platform::kFileTimeTicksPerMinute));
    auto info = platform::Stat(At("t"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->accessTime, when);
    EXPECT_EQ(when - info->writeTime, 31 * platform::kFileTimeTicksPerMinute);
    EXPECT_EQ(info->size, 1u);
    // Stat of a missing file gives an empty optional.
    EXPECT_FALSE(platform::Stat(At("none")));
}

// Setting the times back is itself a change of the file's status.
TEST_F(FileSystemTest, TheChangeTimeCannotBeSetBack) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("t"), "x"));
    const platform::FileTime before = platform::SystemTimeAsFileTime();
    const platform::FileTime past = platform::FileTimeFromUnix(1'400'000'000, 0);
    ASSERT_TRUE(platform::SetFileTimes(At("t"), past, past));
    auto info = platform::Stat(At("t"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->writeTime, past);
    // The change time must not be more than a second older than the moment before the call, which
    // allows for coarse timestamps.
    EXPECT_GE(info->changeTime + platform::kFileTimeTicksPerSecond, before);
}

TEST_F(FileSystemTest, TempFileNamesAreUniqueAndCarryThePrefix) {
    std::string a = platform::TempFileName(dir.string(), "nuv");
    std::string b = platform::TempFileName(dir.string(), "nuv");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // rfind with start 0 returns 0 only when the file name begins with the prefix.
    EXPECT_EQ(std::filesystem::path(a).filename().string().rfind("nuv", 0), 0u);
    // TempFileName makes the file as well as the name, which is why two calls in a row give
    // different names.
    EXPECT_TRUE(platform::FileExists(a));
}

}  // namespace

namespace {

// The names KeptFileName gives are told apart from every other name, so that only such a name
// is ever taken for a file kept aside.
TEST(KeptFileNameTest, OnlyTheNamesItGivesAreTakenForKeptFiles) {
    // The backslash separates a folder here, so the kept names are built from the stem "12" and
    // the extension ".xml".
    const std::string store = "/p/sys\\12.xml";
    const std::string given = platform::FileNameOf(
        platform::KeptFileName(store, "ander-programma", platform::SystemTimeAsFileTime()));
    EXPECT_TRUE(platform::IsKeptFileName(store, "ander-programma", given)) << given;
    // The accepted form is stem, program name, eight digits, a dash and six digits, optionally a
    // dash and a counter, then the store's extension.
    for (const char* name :
         {"12.ander-programma-20261216-085901.xml", "12.ander-programma-20261216-085901-12.xml"}) {
        EXPECT_TRUE(platform::IsKeptFileName(store, "ander-programma", name)) << name;
    }
    for (const char* name :
         {"12.xml~", "12.xml", "12.rcp", "eigen.txt", "12.ander-programma-.xml",
          "12.ander-programma-20261216-085901.rcp", "13.ander-programma-20261216-085901.xml",
          "12.ander-programma-2026121-0859011.xml", "12.ander-programma-20261216-085901-.xml",
          "12.ander-programma-20261216-085901-2x.xml", "12.voor-herstel-20261216-085901.xml"}) {
        EXPECT_FALSE(platform::IsKeptFileName(store, "ander-programma", name)) << name;
    }
}

}  // namespace
