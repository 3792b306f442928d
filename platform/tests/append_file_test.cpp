#include "platform/append_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "file_size_limit.h"
#include "fresh_test_folder.h"
#include "platform/failure.h"
#include "platform/text_mode.h"

namespace {

class AppendFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("nuv_append_test");
        path = (dir / "log").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Contents() const {
        std::string bytes;
        platform::ReadBinaryFile(path, bytes);
        return bytes;
    }
    std::filesystem::path dir;
    std::string path;
};

// An entry that does not fit leaves the file as it was; the next one that fits goes on.
TEST_F(AppendFileTest, AnEntryIsAppendedWholeOrNotAtAll) {
    {
        platform::AppendFile file(path);
        ASSERT_TRUE(file.IsOpen());
        platform::AppendFile::Lock lock(file);
        ASSERT_TRUE(lock.Held());
        ASSERT_TRUE(file.Append("first;", 0));
        FileSizeLimit limit(100);
        EXPECT_FALSE(file.Append(std::string(200, 'x'), 6));
        EXPECT_EQ(file.Size(), 6u);
        EXPECT_TRUE(file.Append("second;", 6));
    }
    EXPECT_EQ(Contents(), "first;second;");
    platform::AppendFile again(path);
    std::string tail;
    ASSERT_TRUE(again.ReadAt(6, 100, tail));
    EXPECT_EQ(tail, "second;");
    ASSERT_TRUE(again.CutTo(6));
    EXPECT_EQ(Contents(), "first;");
}

// A pipe under the file's name is not opened, so that no entry waits on it; it stays a pipe.
TEST_F(AppendFileTest, APipeIsNoFileToAppendTo) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    platform::AppendFile file(path);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(platform::LastFailure(), EINVAL);
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

// A link under the name is not followed, whether it leads to a file or nowhere: nothing is
// opened, and nothing is made where it leads.
TEST_F(AppendFileTest, ALinkIsNotFollowed) {
    const std::filesystem::path user = dir / "eigen.txt";
    ASSERT_TRUE(platform::WriteBinaryFile(user.string(), "van de gebruiker"));
    for (const std::filesystem::path& target : {user, dir / "nergens.txt"}) {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
        platform::AppendFile file(path);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(platform::LastFailure(), ELOOP);
    }
    EXPECT_EQ(std::filesystem::file_size(user), 16u);
    EXPECT_FALSE(std::filesystem::exists(dir / "nergens.txt"));
}

// A file with another name too goes on in a copy of its own under its name; the other name
// keeps its bytes.
TEST_F(AppendFileTest, AFileWithAnotherNameGoesOnInACopyOfItsOwn) {
    ASSERT_TRUE(platform::WriteBinaryFile(path, "first;"));
    const std::string other = (dir / "kopie").string();
    std::filesystem::create_hard_link(path, other);
    platform::AppendFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Shared());
    ASSERT_TRUE(file.CopyToOwnFile(path));
    EXPECT_FALSE(file.IsNamed(path));
    platform::AppendFile own(path);
    EXPECT_FALSE(own.Shared());
    ASSERT_TRUE(own.Append("second;", 6));
    EXPECT_EQ(Contents(), "first;second;");
    std::string kept;
    platform::ReadBinaryFile(other, kept);
    EXPECT_EQ(kept, "first;");
}

}  // namespace
