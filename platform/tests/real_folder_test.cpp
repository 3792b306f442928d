#include "platform/real_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fresh_test_folder.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"

namespace {

class RealFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("nuv_real_folder_test");
        std::filesystem::create_directories(dir / "p/doc");
        std::filesystem::create_directories(dir / "elders");
        ASSERT_TRUE(platform::WriteBinaryFile(At("elders/eigen.txt"), "van de gebruiker"));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    std::string Contents(const std::string& name) const {
        std::string bytes;
        platform::ReadBinaryFile(At(name), bytes);
        return bytes;
    }

    std::filesystem::path dir;
};

// Only a regular file under the name is emptied, or one made where none is; the way there and
// the name itself follow no link, and a pipe is not waited on.
TEST_F(RealFolderTest, EmptyFileCutsOnlyARegularFileOfTheFolderItself) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("p/doc/stuk.nuv"), "inhoud"));
    std::filesystem::create_symlink(At("elders/eigen.txt"), dir / "p/doc/link.nuv");
    std::filesystem::create_symlink(At("elders/nieuw.txt"), dir / "p/doc/los.nuv");
    ASSERT_EQ(::mkfifo(At("p/doc/pijp.nuv").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "p/doc/map.nuv");
    const platform::RealFolder doc(At("p"), "doc");
    ASSERT_TRUE(doc.IsOpen());

    EXPECT_TRUE(doc.EmptyFile("stuk.nuv"));
    EXPECT_TRUE(std::filesystem::exists(dir / "p/doc/stuk.nuv"));
    EXPECT_EQ(std::filesystem::file_size(dir / "p/doc/stuk.nuv"), 0u);
    EXPECT_TRUE(doc.EmptyFile("nieuw.nuv"));
    EXPECT_EQ(std::filesystem::file_size(dir / "p/doc/nieuw.nuv"), 0u);
    for (const char* name :
         {"link.nuv", "los.nuv", "pijp.nuv", "map.nuv", "../elders/eigen.txt", "..", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(doc.EmptyFile(name));
    }
    EXPECT_EQ(Contents("elders/eigen.txt"), "van de gebruiker");
    EXPECT_FALSE(std::filesystem::exists(dir / "elders/nieuw.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "p/doc/link.nuv"));

    std::filesystem::create_directory_symlink(dir / "elders", dir / "p/doc/sub");
    const platform::RealFolder linked(At("p"), "doc/sub");
    EXPECT_FALSE(linked.EmptyFile("eigen.txt"));
    EXPECT_EQ(Contents("elders/eigen.txt"), "van de gebruiker");
}

// A file with another name too (a copy made with cp -al, a user's file linked in) is not cut:
// an empty file of its own takes the name, with the file's permissions, and the other name
// keeps every byte.
TEST_F(RealFolderTest, EmptyFileLeavesTheBytesOfAFileWithAnotherName) {
    ASSERT_TRUE(platform::WriteBinaryFile(At("p/doc/stuk.nuv"), "inhoud"));
    ASSERT_EQ(::chmod(At("p/doc/stuk.nuv").c_str(), 0640), 0);
    std::filesystem::create_hard_link(dir / "p/doc/stuk.nuv", dir / "elders/kopie.nuv");
    const platform::RealFolder doc(At("p"), "doc");

    EXPECT_TRUE(doc.EmptyFile("stuk.nuv"));
    EXPECT_EQ(Contents("elders/kopie.nuv"), "inhoud");
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "elders/kopie.nuv"), 1u);
    EXPECT_EQ(std::filesystem::file_size(dir / "p/doc/stuk.nuv"), 0u);
    EXPECT_EQ(std::filesystem::hard_link_count(dir / "p/doc/stuk.nuv"), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(At("p/doc/stuk.nuv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(std::vector<std::string>(doc.Names()), std::vector<std::string>{"stuk.nuv"});
}

// A touch gives the folder's own regular file of one link a new last-write time and nothing
// else; whatever else stands under the name (nothing, a link, a pipe, a file with another name
// too) makes way for an empty file of its own, so that nothing a link leads to and no other
// name of a file changes. A folder under the name stays.
TEST_F(RealFolderTest, TouchFileRenewsOnlyItsOwnFile) {
    const std::string user = At("elders/eigen.txt");
    const platform::FileTime old = platform::FileTimeFromUnix(1'600'000'000);
    ASSERT_TRUE(platform::SetFileTimes(user, 0, old));
    const struct Case {
        const char* what;
        std::function<void(const std::string& name)> make;
        std::string left;  // what the name holds afterwards
    } cases[] = {
        {"nothing", [](const std::string&) {}, ""},
        {"its own file",
         [&](const std::string& name) {
             ASSERT_TRUE(platform::WriteBinaryFile(name, "eigen"));
             ASSERT_TRUE(platform::SetFileTimes(name, 0, old));
         },
         "eigen"},
        {"a link", [&](const std::string& name) { std::filesystem::create_symlink(user, name); },
         ""},
        {"a link that leads nowhere",
         [&](const std::string& name) {
             std::filesystem::create_symlink(At("elders/nieuw.txt"), name);
         },
         ""},
        {"a hard link",
         [&](const std::string& name) { std::filesystem::create_hard_link(user, name); }, ""},
        {"a pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         ""},
    };
    const platform::RealFolder sys(At("p"), "");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "slot" + std::to_string(++n);
        c.make(At("p/" + name));
        const platform::FileTime before = platform::SystemTimeAsFileTime();
        EXPECT_TRUE(sys.TouchFile(name));
        EXPECT_EQ(sys.Facts(name).kind, platform::EntryKind::File);
        EXPECT_GE(sys.Facts(name).writeTime + platform::kFileTimeTicksPerSecond, before);
        EXPECT_EQ(std::filesystem::hard_link_count(dir / "p" / name), 1u);
        EXPECT_EQ(Contents("p/" + name), c.left);
        EXPECT_EQ(Contents("elders/eigen.txt"), "van de gebruiker");
        EXPECT_EQ(platform::Stat(user)->writeTime, old);
        EXPECT_FALSE(std::filesystem::exists(dir / "elders/nieuw.txt"));
    }
    std::filesystem::create_directory(dir / "p/map");
    EXPECT_FALSE(sys.TouchFile("map"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "p/map"));
    EXPECT_EQ(sys.Names().size(), std::size(cases) + 2);  // the slots, doc and map: nothing left over
}

}  // namespace
