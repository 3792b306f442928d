#include "nuvcore/global_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "file_size_limit.h"
#include "nuvcore/nuv_documents.h"
#include "nuvcore/nuv_session_api.h"
#include "nuvcore/write_failure.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "project_lock.h"
#include "session_fixture.h"

namespace {

using namespace NUVKernel;

// The singleton made when the library is loaded is checked by the link check, which loads
// the shared library as the explorer does.
TEST(GlobalSessionLoadTest, InstanceIsTheExportedPointer) {
    EXPECT_EQ(GlobalSession::Instance(), GlobalSession::m_instance);
}

class GlobalSessionTest : public CurrentSessionTest {
protected:
    void SetUp() override {
        CurrentSessionTest::SetUp();
        g = GlobalSession::Instance();
        g->m_12FileName.clear();
        g->SetRemoveBackupFileOnClose(true);
        g->m_lock = GlobalSession::ProjectLock();
        store = folder.Write("sys/12.xml", "<Store/>");
        g->setLockedFile(store);
    }
    void TearDown() override {
        detail::SetLockTickSource(nullptr);
        g->m_lock = GlobalSession::ProjectLock();
        g->m_12FileName.clear();
    }
    std::string LockFile() const { return store + ".lock"; }

    GlobalSession* g = nullptr;
    ScratchFolder folder;
    std::string store;
};

TEST_F(GlobalSessionTest, LockIsFreshForThirtyMinutesAfterItsLastWrite) {
    EXPECT_FALSE(g->hasLock());  // no lock file
    struct Case {
        std::int64_t minutesAgo;
        bool fresh;
    };
    const Case cases[] = {{0, true}, {29, true}, {31, false}, {-10, true}, {-45, true}};
    for (const Case& c : cases) {
        folder.Write("sys/12.xml.lock", "");
        const platform::FileTime now = platform::SystemTimeAsFileTime();
        const platform::FileTime written =
            now - static_cast<platform::FileTime>(c.minutesAgo) * platform::kFileTimeTicksPerMinute;
        ASSERT_TRUE(platform::SetFileTimes(LockFile(), 0, written));
        EXPECT_EQ(g->hasLock(), c.fresh) << c.minutesAgo << " minutes ago";
        EXPECT_EQ(g->m_lock.m_attributes.lastWriteTime / 10'000'000, written / 10'000'000);
    }
    g->removeLock();
    EXPECT_FALSE(platform::FileExists(LockFile()));
    EXPECT_FALSE(g->hasLock());
    EXPECT_EQ(g->m_lock.m_attributes.lastWriteTime, 0u);
}

std::uint32_t g_tick = 0;
std::uint32_t FakeTick() { return g_tick; }

TEST_F(GlobalSessionTest, UpdateLockTouchesAtMostOncePerMinute) {
    detail::SetLockTickSource(&FakeTick);
    struct Case {
        std::uint32_t tick;
        bool touches;
    };
    const Case cases[] = {
        {5'000'000, true},    // the first call always touches
        {5'010'000, false},   // 10 s later
        {5'059'999, false},
        {5'060'000, true},    // 60 s after the last touch
        {5'121'000, true},    // 61 s later
        {4'000'000, false},   // a clock that went back never touches before it passes again
    };
    for (const Case& c : cases) {
        g_tick = c.tick;
        g->updateLock();
        EXPECT_EQ(platform::FileExists(LockFile()), c.touches) << c.tick;
        platform::DeleteFile(LockFile());
    }
}

// Only the lock file's last-write time counts: a touch renews the time of the project's own
// lock file and cuts nothing. What else stands under its name (a link to a user's file, one
// that leads nowhere, a second name of a user's file, a pipe) makes way for an empty lock file
// of its own, so that no user's file changes and nothing waits.
TEST_F(GlobalSessionTest, UpdateLockRenewsOnlyTheProjectsOwnLockFile) {
    const std::string user = folder.Write("elders/eigen.txt", "van de gebruiker");
    const platform::FileTime old = platform::FileTimeFromUnix(1'600'000'000);
    ASSERT_TRUE(platform::SetFileTimes(user, 0, old));
    const struct Case {
        const char* what;
        std::function<void()> make;
        std::string left;
    } cases[] = {
        {"its own file",
         [&] {
             folder.Write("sys/12.xml.lock", "oud");
             ASSERT_TRUE(platform::SetFileTimes(LockFile(), 0, old));
         },
         "oud"},
        {"a link to a user's file", [&] { std::filesystem::create_symlink(user, LockFile()); }, ""},
        {"a link that leads nowhere",
         [&] { std::filesystem::create_symlink(folder.File("elders/nieuw.txt"), LockFile()); },
         ""},
        {"a hard link to a user's file",
         [&] { std::filesystem::create_hard_link(user, LockFile()); }, ""},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(LockFile().c_str(), 0600), 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g->m_lock = GlobalSession::ProjectLock();
        g->setLockedFile(store);
        c.make();
        g->updateLock();
        EXPECT_TRUE(g->hasLock());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(LockFile())));
        EXPECT_EQ(ScratchFolder::Read(LockFile()), c.left);
        EXPECT_EQ(ScratchFolder::Read(user), "van de gebruiker");
        EXPECT_EQ(platform::Stat(user)->writeTime, old);
        EXPECT_FALSE(std::filesystem::exists(folder.File("elders/nieuw.txt")));
        g->removeLock();
    }
}

TEST_F(GlobalSessionTest, Set12FileCopiesOnceAndNeverOverwrites) {
    const std::string backup = store + "~";
    EXPECT_TRUE(g->Set12File(store, true));
    EXPECT_EQ(ScratchFolder::Read(backup), "<Store/>");
    EXPECT_EQ(g->m_12FileName, store);

    folder.Write("sys/12.xml", "<Nieuw/>");
    EXPECT_FALSE(g->Set12File(store, true));  // backup exists already
    EXPECT_EQ(LastWriteError(), EEXIST);
    EXPECT_EQ(ScratchFolder::Read(backup), "<Store/>");

    EXPECT_FALSE(g->Set12File(folder.File("ontbreekt/12.xml"), true));
    EXPECT_EQ(LastWriteError(), ENOENT);
    EXPECT_FALSE(platform::FileExists(folder.File("ontbreekt/12.xml~")));
}

// What kept the backup from being made is told (here the file-size limit stands in for a
// full disk).
TEST_F(GlobalSessionTest, Set12FileKeepsWhyTheBackupCouldNotBeMade) {
    bool made;
    {
        const FileSizeLimit limit(4);
        made = g->Set12File(store, true);
    }
    EXPECT_FALSE(made);
    EXPECT_EQ(LastWriteError(), EFBIG);
    EXPECT_FALSE(platform::FileExists(store + "~"));
    EXPECT_TRUE(g->Set12File(store, true));
    EXPECT_EQ(LastWriteError(), 0);
}

TEST_F(GlobalSessionTest, Remove12FileNameDeletesTheBackupOnlyWhenAsked) {
    const std::string backup = folder.Write("sys/12.xml~", "kopie");
    g->Remove12FileName();  // no Set12File yet
    EXPECT_TRUE(platform::FileExists(backup));

    EXPECT_FALSE(g->Set12File(store, false));  // remembers the path all the same
    g->SetRemoveBackupFileOnClose(false);
    g->Remove12FileName();
    EXPECT_TRUE(platform::FileExists(backup));
    EXPECT_FALSE(g->RemoveBackupFileOnClose());

    g->m_removeBackupFileOnClose = true;
    g->Remove12FileName();
    EXPECT_FALSE(platform::FileExists(backup));
    g->Remove12FileName();  // nothing left to delete: ignored
}

TEST_F(GlobalSessionTest, SetSessionKeepsOrDeletesTheOldWrapper) {
    Session* first = g->GetSessionWrapper();
    g->SetSession(s, true);  // already current: nothing, whatever deleteOld says
    EXPECT_EQ(g->GetSessionWrapper(), first);

    auto* d = static_cast<document*>(GlobalSession::Create(CreateDocument));
    d->fileName = Text("blijft.txt");
    LinkAtHead(s->documents, d);
    EXPECT_EQ(first->GetDocumentCount(), 1u);

    session otherSession;
    session* other = &otherSession;
    g->SetSession(other, false);
    EXPECT_EQ(g->GetGlobalSession(), other);
    g->SetSession(s, false);
    EXPECT_EQ(g->GetGlobalSession(), s);
    EXPECT_EQ(s->documents, d);
    EXPECT_STREQ(s->documents->fileName, "blijft.txt");  // still alive
    EXPECT_EQ(first->GetDocumentCount(), 1u);  // the wrapper let go is kept with its documents
}

TEST_F(GlobalSessionTest, CreateWithoutInfoAttachesToTheCurrentWrapper) {
    Session* w = g->GetSessionWrapper();
    auto* d = static_cast<document*>(GlobalSession::Create(CreateDocument));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(w->ownedDocuments, (std::vector<document*>{d}));
    auto* ref = static_cast<complex_element_type_reference*>(GlobalSession::Create(
        CreateComplexElementTypeReference, CreateInfo("groep", false, false)));
    EXPECT_STREQ(ref->idref, "groep");
    EXPECT_EQ(w->GetDocumentCount(), 1u);
}

TEST_F(GlobalSessionTest, DestroyFileUnlinksAndEmptiesTheStoredFileOnlyWithTruncate) {
    std::strcpy(s->projectRoot, folder.Path().c_str());
    struct Case {
        bool truncate;
        std::string left;
    };
    const Case cases[] = {{false, "inhoud"}, {true, ""}};
    int n = 0;
    for (const Case& c : cases) {
        auto* d = static_cast<document*>(GlobalSession::Create(CreateDocument));
        d->path = Text("doc\\00\\00\\00\\");
        d->number = Text("0000000" + std::to_string(++n));
        LinkAtHead(s->documents, d);
        const std::string stored =
            folder.Write("doc/00/00/00/0000000" + std::to_string(n) + ".nuv", "inhoud");
        g->DestroyFile(d, c.truncate);
        EXPECT_EQ(s->documents, nullptr);
        EXPECT_TRUE(platform::FileExists(stored));
        EXPECT_EQ(ScratchFolder::Read(stored), c.left) << c.truncate;
    }
    // A stored file that is also a user's file under another name, or a link to one: the
    // user's file keeps its bytes.
    const std::string user = folder.Write("elders/eigen.txt", "van de gebruiker");
    const std::string sharedFile = folder.File("doc/00/00/00/00000011.nuv");
    std::filesystem::create_hard_link(user, sharedFile);
    const std::string linkFile = folder.File("doc/00/00/00/00000012.nuv");
    std::filesystem::create_symlink(user, linkFile);
    for (const char* number : {"00000011", "00000012"}) {
        auto* d = static_cast<document*>(GlobalSession::Create(CreateDocument));
        d->path = Text("doc\\00\\00\\00\\");
        d->number = Text(number);
        LinkAtHead(s->documents, d);
        g->DestroyFile(d, true);
        EXPECT_EQ(s->documents, nullptr);
    }
    EXPECT_EQ(ScratchFolder::Read(user), "van de gebruiker");
    EXPECT_EQ(ScratchFolder::Read(sharedFile), "");
    EXPECT_TRUE(std::filesystem::is_symlink(linkFile));
    document missing;  // a stored file that cannot be opened: unlinked all the same
    missing.path = Text("geen\\");
    missing.number = Text("1");
    LinkAtHead(s->documents, &missing);
    g->DestroyFile(&missing, true);
    EXPECT_EQ(s->documents, nullptr);
}

}  // namespace
