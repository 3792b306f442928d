// What stands under the names of the store and of its copies (a link to a user's file, a second
// name of one, a pipe, a folder) is never written through: the store write, the session backup
// and the read copy replace it with a file of their own, or leave it and fail, and nothing waits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "platform/path.h"
#include "session_fixture.h"

namespace {

namespace fs = std::filesystem;

class StoreNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(NUV_DEMO_DIR, folder.File("demo"), fs::copy_options::recursive);
        user = folder.Write("elders/eigen.txt", "van de gebruiker");
    }
    std::string File(const std::string& name) const { return folder.File("demo/sys/" + name); }
    std::string Store() const { return File("12.xml"); }
    session* Open(bool readCopy) const {
        return nuvSetFile(folder.File("demo/template/_7.xml").c_str(), Store().c_str(), readCopy,
                          true, nullptr);
    }

    ScratchFolder folder;
    std::string user;
};

TEST_F(StoreNamesTest, NothingUnderTheirNamesIsWrittenThrough) {
    const std::string store = ScratchFolder::Read(folder.File("demo/sys/12.xml"));
    const struct Kind {
        const char* what;
        std::function<void(const std::string& name)> make;
        bool replaced;  // else it stays as it was
    } kinds[] = {
        {"a link", [&](const std::string& name) { fs::create_symlink(user, name); }, true},
        {"a second name", [&](const std::string& name) { fs::create_hard_link(user, name); }, true},
        {"a pipe", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         false},
        {"a folder", [](const std::string& name) { fs::create_directory(name); }, false},
    };
    const struct Name {
        const char* name;
        std::function<void()> write;
        bool replaces;  // a backup never takes the place of what is there
    } names[] = {
        {"12.xml", [&] { nuvWriteFile(0, nullptr, false); }, true},
        {"12.cpy", [&] { nuvWriteFile(0, nullptr, false); }, true},
        {"12.rcp", [&] { Open(true); }, true},
        {"12.xml~", [&] { NUVKernel::GlobalSession::Instance()->Set12File(Store(), true); }, false},
    };
    for (const Name& n : names) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(n.name) + ": " + k.what);
            for (const char* name : {"12.xml", "12.cpy", "12.rcp", "12.xml~"})
                fs::remove_all(File(name));
            platform::WriteBinaryFile(Store(), store);
            ASSERT_NE(Open(false), nullptr);
            fs::remove_all(File(n.name));
            k.make(File(n.name));
            n.write();
            EXPECT_EQ(ScratchFolder::Read(user), "van de gebruiker");
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("elders")), {}), 1);
            const fs::file_status status = fs::symlink_status(File(n.name));
            if (k.replaced && n.replaces) {
                EXPECT_TRUE(fs::is_regular_file(status));
                EXPECT_EQ(fs::hard_link_count(File(n.name)), 1u);
                EXPECT_EQ(ScratchFolder::Read(File(n.name)).substr(0, 5), "<?xml");
            } else {
                EXPECT_NE(fs::is_regular_file(status) && fs::hard_link_count(File(n.name)) == 1,
                          true);
            }
        }
    }
    NUVKernel::GlobalSession::Instance()->m_12FileName.clear();
}

}  // namespace
