// The application's profile in the user's configuration folder.
#include "framework/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "environment_variable.h"
#include "odd_entries.h"
#include "platform/text_mode.h"

namespace {

// The profile is written beside its name and takes it when whole: a link or a second name of
// another file under it makes way, and that file keeps its bytes. A pipe or a folder there is
// left as it stands, and nothing waits on it (the alarm ends a test that would wait).
TEST(ProfileTest, TheProfileTakesThePlaceOfALinkOrASecondName) {
    fw::Profile profile;
    profile.SetKey("nuv-profieltest", "verkenner");
    const std::filesystem::path file = profile.FilePath();
    const std::filesystem::path other = file.parent_path() / "ander.ini";
    for (const OddEntry& c : {kLinkToAUsersFile, kSecondNameOfAUsersFile, kPipe, kFolder}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(platform::WriteBinaryFile(other.string(), "[Ander]\n"));
        c.make(file.string(), other.string());
        ::alarm(20);
        profile.Load(4);
        profile.AddRecentFile("/p/brief.pdf");
        profile.Save();
        ::alarm(0);
        std::string bytes;
        ASSERT_TRUE(platform::ReadBinaryFile(other.string(), bytes));
        EXPECT_EQ(bytes, "[Ander]\n");
        if (*c.cause) {
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), c.type);
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(std::filesystem::hard_link_count(file), 1u);
        ASSERT_TRUE(platform::ReadBinaryFile(file.string(), bytes));
        EXPECT_EQ(bytes, "[Recent File List]\nFile1=/p/brief.pdf\n");
    }
    std::filesystem::remove_all(file.parent_path());
}

// The configuration folder is a path of the system's own: a '\\' in it is part of a folder's
// name. The profile is read and written there, and no file is made where the '\\' would lead
// as a separator.
TEST(ProfileTest, TheProfileLiesInTheConfigurationFolderAsItIsNamed) {
    const QTemporaryDir home;
    const std::filesystem::path base = home.path().toStdString();
    const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", (base / "a\\b").string());
    fw::Profile profile;
    profile.SetKey("nuv-profieltest", "verkenner");
    const std::filesystem::path file = base / "a\\b/nuv-profieltest/verkenner.ini";
    ASSERT_EQ(profile.FilePath(), file.string());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[Recent File List]\nFile1=/p/oud.pdf\n";
    profile.Load(4);
    EXPECT_EQ(profile.RecentFiles(), std::vector<std::string>{"/p/oud.pdf"});
    profile.AddRecentFile("/p/brief.pdf");
    profile.Save();
    std::string bytes;
    ASSERT_TRUE(platform::ReadBinaryFile(file.string(), bytes, platform::PathForm::Native));
    EXPECT_EQ(bytes, "[Recent File List]\nFile1=/p/brief.pdf\nFile2=/p/oud.pdf\n");
    EXPECT_FALSE(std::filesystem::exists(base / "a"));
}

}  // namespace
