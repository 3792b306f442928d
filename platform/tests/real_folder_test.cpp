#include "platform/real_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text_mode.h"

namespace {

class RealFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("nuv_real_folder_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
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

}  // namespace
