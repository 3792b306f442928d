// Two program runs on one project, as two sessions of one process: the lock file is only
// advisory, so both may add documents and write the store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "file_size_limit.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "session_fixture.h"
#include "store_writer.h"
#include "store_writers.h"

namespace {

class TwoRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(NUV_DEMO_DIR, folder.File("demo"),
                              std::filesystem::copy_options::recursive);
        NUVKernel::TakeKeptStores();
        first = Open(true);
        second = Open(false);
        ASSERT_TRUE(first && second && first != second);
    }

    // A session of its own on the project; the one current before is let go, not deleted.
    session* Open(bool deleteOld) const {
        return nuvSetFile(folder.File("demo/template\\_7.xml").c_str(), Store().c_str(), false,
                          deleteOld, nullptr);
    }
    std::string Store() const { return folder.File("demo/sys\\12.xml"); }
    std::string StoreBytes() const { return ScratchFolder::Read(Store()); }

    // A new document of s, with its stored file, as an addition leaves it.
    static document* Add(session* s, const std::string& bytes) {
        nuvSetSession(s, false);
        document* doc = nuvInsertDocument(nuvGetDocumentType(0));
        platform::WriteBinaryFile(nuvGetDocumentPath(doc), bytes);
        return doc;
    }
    static int Write(session* s) {
        nuvSetSession(s, false);
        return nuvWriteFile(0, nullptr, false);
    }
    static void AddFolder(session* s, const std::string& name) {
        nuvSetSession(s, false);
        ASSERT_NE(nuvInsertBaseIndex(name.c_str(), nullptr), nullptr);
    }
    static bool HoldsFolder(const std::string& bytes, const std::string& name) {
        return bytes.find("<name>" + name + "</name>") != std::string::npos;
    }
    // The stores kept beside the store, oldest name first.
    std::vector<std::string> KeptOnDisk() const {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("demo/sys"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("12.ander-programma-", 0) == 0) kept.push_back(entry.path().string());
        }
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    // Whether the store or a store kept beside it holds the folder.
    bool FolderFound(const std::string& name) const {
        if (HoldsFolder(StoreBytes(), name)) return true;
        const std::vector<std::string> kept = KeptOnDisk();
        return std::any_of(kept.begin(), kept.end(), [&](const std::string& file) {
            return HoldsFolder(ScratchFolder::Read(file), name);
        });
    }

    ScratchFolder folder;
    session* first = nullptr;
    session* second = nullptr;
};

TEST_F(TwoRunsTest, ANumberWhoseStoredFileIsThereIsTaken) {
    document* a = Add(first, "van de eerste");
    document* b = Add(second, "van de tweede");
    EXPECT_EQ(std::stoi(b->number), std::stoi(a->number) + 1);
    nuvSetSession(first, false);
    EXPECT_EQ(ScratchFolder::Read(nuvGetDocumentPath(a)), "van de eerste");
    document* c = Add(first, "weer van de eerste");
    EXPECT_EQ(std::stoi(c->number), std::stoi(b->number) + 1) << "the counter went past it";
}

// Each write that finds the store another run wrote since the session read or last wrote it
// keeps that store beside it first.
TEST_F(TwoRunsTest, AStoreWrittenByAnotherRunIsKeptBesideIt) {
    Add(first, "eerste");
    ASSERT_EQ(Write(first), 0);
    EXPECT_TRUE(NUVKernel::TakeKeptStores().empty()) << "the store was as the first one read it";
    const std::string firstStore = StoreBytes();

    Add(second, "tweede");
    ASSERT_EQ(Write(second), 0);
    std::vector<NUVKernel::KeptStore> kept = NUVKernel::TakeKeptStores();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].store, Store());
    EXPECT_NE(kept[0].kept.find("sys\\12.ander-programma-"), std::string::npos) << kept[0].kept;
    EXPECT_EQ(kept[0].kept.substr(kept[0].kept.size() - 4), ".xml");
    EXPECT_TRUE(kept[0].written);
    EXPECT_EQ(ScratchFolder::Read(kept[0].kept), firstStore);
    const std::string secondStore = StoreBytes();
    EXPECT_NE(secondStore, firstStore);

    ASSERT_EQ(Write(second), 0);
    EXPECT_TRUE(NUVKernel::TakeKeptStores().empty()) << "its own write is no other run's";

    ASSERT_EQ(Write(first), 0);
    std::vector<NUVKernel::KeptStore> keptAgain = NUVKernel::TakeKeptStores();
    ASSERT_EQ(keptAgain.size(), 1u);
    EXPECT_NE(keptAgain[0].kept, kept[0].kept);
    EXPECT_EQ(ScratchFolder::Read(keptAgain[0].kept), secondStore);
    EXPECT_EQ(ScratchFolder::Read(kept[0].kept), firstStore);
}

// A program run's write that finds the store changed in place since the session read it keeps
// it, though the file, its size and its last-write time are as they were: the other program
// set the time back, as a copy that keeps times does.
TEST_F(TwoRunsTest, AStoreChangedInPlaceWithItsTimeSetBackIsKept) {
    AddFolder(first, "Eerste");
    ASSERT_EQ(Write(first), 0);
    NUVKernel::TakeKeptStores();
    const std::optional<platform::FileInfo> before = platform::Stat(Store());
    ASSERT_TRUE(before);
    std::string edited = StoreBytes();
    const std::size_t at = edited.find("<name>Eerste</name>");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 19, "<name>Andere</name>");
    {
        std::FILE* file = platform::OpenFile(Store(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fwrite(edited.data(), 1, edited.size(), file);
        std::fclose(file);
    }
    ASSERT_TRUE(platform::SetFileTimes(Store(), before->accessTime, before->writeTime));
    const std::optional<platform::FileInfo> after = platform::Stat(Store());
    ASSERT_EQ(after->inode, before->inode);
    ASSERT_EQ(after->size, before->size);
    ASSERT_EQ(after->writeTime, before->writeTime);

    AddFolder(first, "Nog een");
    ASSERT_EQ(Write(first), 0);
    const std::vector<NUVKernel::KeptStore> kept = NUVKernel::TakeKeptStores();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ScratchFolder::Read(kept[0].kept), edited);
    EXPECT_TRUE(kept[0].replaced.empty());
}

// Nor are the permissions of the store a change of what it holds.
TEST_F(TwoRunsTest, AStoreWhosePermissionsChangedIsNoOtherRunsStore) {
    ASSERT_EQ(Write(first), 0);
    std::filesystem::permissions(platform::NativePath(Store()), std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(Write(first), 0);
    EXPECT_TRUE(NUVKernel::TakeKeptStores().empty());
    EXPECT_TRUE(KeptOnDisk().empty());
}

// Two runs take turns writing for 25 writes: each keeps the store the other wrote in between,
// and tells it at that write. Of each run only its newest store is kept, which holds all the
// run's folders, so nothing either added is lost and no more than two stores pile up.
TEST_F(TwoRunsTest, TakingTurnsLeavesOneKeptStoreOfEachRun) {
    std::vector<std::string> added;
    for (int write = 1; write <= 25; ++write) {
        session* run = write % 2 ? first : second;
        const std::string name = (write % 2 ? "Eerste " : "Tweede ") + std::to_string(write);
        AddFolder(run, name);
        added.push_back(name);
        ASSERT_EQ(Write(run), 0) << write;
        const std::vector<NUVKernel::KeptStore> kept = NUVKernel::TakeKeptStores();
        ASSERT_EQ(kept.size(), write == 1 ? 0u : 1u) << write;
        if (write >= 4) {
            EXPECT_FALSE(kept[0].replaced.empty()) << write;
            EXPECT_FALSE(platform::FileExists(kept[0].replaced)) << write;
        }
        EXPECT_LE(KeptOnDisk().size(), 2u) << write;
    }
    EXPECT_EQ(KeptOnDisk().size(), 2u);
    for (const std::string& name : added) EXPECT_TRUE(FolderFound(name)) << name;
}

// A store that another program wrote without telling who it is (or changed after its writer)
// is kept beside the kept stores of the runs, and removes none of them.
TEST_F(TwoRunsTest, AStoreOfAnUnknownWriterIsKeptWithTheOthers) {
    AddFolder(first, "Eerste");
    ASSERT_EQ(Write(first), 0);
    ASSERT_EQ(Write(second), 0);  // keeps the first's
    ASSERT_EQ(NUVKernel::TakeKeptStores().size(), 1u);
    platform::WriteBinaryFile(Store(), StoreBytes() + "\r\n");  // another program
    ASSERT_EQ(Write(second), 0);
    ASSERT_EQ(Write(first), 0);  // keeps the second's
    const std::vector<NUVKernel::KeptStore> kept = NUVKernel::TakeKeptStores();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0].replaced.empty()) << "the other program's store is nobody's";
    EXPECT_TRUE(kept[1].replaced.empty()) << "the second's first kept store";
    EXPECT_EQ(KeptOnDisk().size(), 3u);
}

// The writers' record is only a record: one that names, under the last writer's name, files that
// are no kept store of that writer (the session backup, another run's kept store, a file of
// another name, a kept store's name given to another file) makes the next keep remove none of
// them. The writer's own kept store, as the record says it was kept, goes.
TEST_F(TwoRunsTest, OnlyAWritersOwnKeptStoreIsRemovedOnTheRecordsWord) {
    AddFolder(first, "Eerste");
    ASSERT_EQ(Write(first), 0);
    ASSERT_EQ(Write(second), 0);  // keeps the first's store, recorded as the first's
    ASSERT_EQ(Write(first), 0);   // keeps the second's
    ASSERT_EQ(NUVKernel::TakeKeptStores().size(), 2u);
    const std::vector<std::string> kept = KeptOnDisk();
    ASSERT_EQ(kept.size(), 2u);
    const std::string sys = folder.File("demo/sys/");
    platform::WriteBinaryFile(sys + "12.xml~", "de reservekopie");
    platform::WriteBinaryFile(sys + "eigen.txt", "van de gebruiker");
    // A kept store's name taken by another file since it was recorded.
    const std::string lookalike = sys + "12.ander-programma-20200101-000000.xml";
    platform::WriteBinaryFile(lookalike, "lijkt op een bewaard NUV");
    std::string othersKept;
    {
        NUVKernel::detail::StoreWritersFile writersFile;
        ASSERT_EQ(writersFile.Take(Store(), std::chrono::milliseconds(0), nullptr),
                  NUVKernel::detail::StoreWritersFile::Taken::Locked);
        NUVKernel::detail::StoreWriters record = writersFile.Read();
        ASSERT_FALSE(record.lastWriter.empty());
        const std::string last = record.lastWriter;  // the first's, which wrote last
        for (const auto& k : record.kept) {
            if (k.writer != last) othersKept = k.fileName;
        }
        ASSERT_FALSE(othersKept.empty());
        for (const std::string& name :
             {std::string("12.xml~"), othersKept, std::string("eigen.txt"),
              std::string("12.ander-programma-20200101-000000.xml")}) {
            record.kept.push_back({last, name});
        }
        writersFile.Write(record);
    }
    ASSERT_EQ(Write(second), 0);  // keeps the first's newest store
    ASSERT_EQ(NUVKernel::TakeKeptStores().size(), 1u);

    EXPECT_EQ(ScratchFolder::Read(sys + "12.xml~"), "de reservekopie");
    EXPECT_TRUE(platform::FileExists(sys + othersKept));
    EXPECT_EQ(ScratchFolder::Read(sys + "eigen.txt"), "van de gebruiker");
    EXPECT_EQ(ScratchFolder::Read(lookalike), "lijkt op een bewaard NUV");
    EXPECT_EQ(KeptOnDisk().size(), 3u) << "the first's older kept store went, the others stay";
}

// Tells when a write has begun, and holds it until the other run's write has ended or has
// waited long enough to show that it cannot end meanwhile.
class WriteHeldOpen : public IWriteCallBack {
public:
    WriteHeldOpen(const Signal& begun, const Signal& otherDone) : begun_(begun), done_(otherDone) {}
    void CallBack(std::uint64_t) override {
        if (told_) return;
        told_ = true;
        begun_.Tell('b');
        otherEnded_ = done_.WaitFor(300).has_value();
    }
    bool otherEnded_ = false;

private:
    const Signal& begun_;
    const Signal& done_;
    bool told_ = false;
};

// Two runs write at the same moment: the second's write, begun while the first one writes,
// waits for it, finds its store and keeps it. Neither loses the other's folder.
TEST_F(TwoRunsTest, TwoWritesAtTheSameMomentLoseNeither) {
    AddFolder(first, "Van de eerste");
    AddFolder(second, "Van de tweede");
    Signal begun;
    Signal secondDone;
    ChildProcess other([&] {
        if (!begun.WaitFor()) return;
        const bool written = Write(second) == 0;
        const bool keptFirst = NUVKernel::TakeKeptStores().size() == 1;
        secondDone.Tell(written && keptFirst ? 'k' : 'x');
    });
    ASSERT_TRUE(other.Started());
    WriteHeldOpen held(begun, secondDone);
    nuvSetSession(first, false);
    ASSERT_EQ(NUVKernel::WriteStore(nullptr, false, &held), NUVKernel::StoreWriteResult::Written);
    EXPECT_FALSE(held.otherEnded_) << "the second write went on while the first one wrote";
    EXPECT_EQ(secondDone.WaitFor(10000), 'k');
    EXPECT_EQ(other.Wait(), 0);

    EXPECT_TRUE(HoldsFolder(StoreBytes(), "Van de tweede"));
    ASSERT_EQ(KeptOnDisk().size(), 1u);
    EXPECT_TRUE(HoldsFolder(ScratchFolder::Read(KeptOnDisk()[0]), "Van de eerste"));
}

// Counts the calls of a write that waits.
struct WaitCounter : IWriteCallBack {
    void CallBack(std::uint64_t written) override { waits += written == 0; }
    int waits = 0;
};

// A run that holds the writers' lock and does not let go: the write waits for it as long as
// it may, then writes nothing. Once that run is killed, its lock is gone with it, and the file
// it leaves is no lock.
TEST_F(TwoRunsTest, AWriteThatCannotHaveItsTurnWritesNothing) {
    ASSERT_EQ(Write(first), 0);
    const std::string before = StoreBytes();
    AddFolder(first, "Eerste");
    Signal locked;
    ChildProcess holder([&] {
        const std::string writers = NUVKernel::detail::StoreWritersPath(Store());
        const int fd = ::open(platform::NativePath(writers).c_str(), O_RDWR);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) locked.Tell('l');
        ::pause();
    });
    ASSERT_EQ(locked.WaitFor(10000), 'l');
    nuvSetSession(first, false);
    WaitCounter waiting;
    EXPECT_EQ(
        NUVKernel::detail::WriteStore(nullptr, false, &waiting, std::chrono::milliseconds(500)),
        NUVKernel::StoreWriteResult::OtherWriterBusy);
    EXPECT_GE(waiting.waits, 2);
    EXPECT_EQ(StoreBytes(), before);
    EXPECT_FALSE(HoldsFolder(ScratchFolder::Read(folder.File("demo/sys/12.cpy")), "Eerste"));

    ASSERT_TRUE(holder.Kill());
    EXPECT_EQ(NUVKernel::detail::WriteStore(nullptr, false, nullptr, std::chrono::milliseconds(0)),
              NUVKernel::StoreWriteResult::Written);
    EXPECT_TRUE(HoldsFolder(StoreBytes(), "Eerste"));
}

// The writers' record is written only into the project's own file. Whatever else stands under
// its name (a link to a user's file, one that leads nowhere, a second name of a user's file, as
// a copy made with cp -al leaves it, a pipe) makes way for a record of its own, and the user's
// file keeps its bytes; nothing waits. Where a folder stands there, no lock can be had, and the
// store is written as it was before writes took turns, not never.
TEST_F(TwoRunsTest, TheWritersRecordIsWrittenOnlyIntoItsOwnFile) {
    const std::string writers = platform::NativePath(NUVKernel::detail::StoreWritersPath(Store()));
    const std::string user = folder.Write("elders/eigen.txt", "van de gebruiker");
    const std::string nowhere = folder.File("elders/nieuw.txt");
    const struct Case {
        const char* what;
        std::function<void()> make;
        bool recorded;
    } cases[] = {
        {"a link to a user's file", [&] { std::filesystem::create_symlink(user, writers); }, true},
        {"a link that leads nowhere", [&] { std::filesystem::create_symlink(nowhere, writers); },
         true},
        {"a second name of a user's file",
         [&] { std::filesystem::create_hard_link(user, writers); }, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(writers.c_str(), 0600), 0); }, true},
        {"a folder", [&] { std::filesystem::create_directory(writers); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(writers);
        c.make();
        const std::string name = "Map " + std::to_string(++n);
        AddFolder(first, name);
        ASSERT_EQ(Write(first), 0);
        EXPECT_TRUE(HoldsFolder(StoreBytes(), name));
        EXPECT_EQ(ScratchFolder::Read(user), "van de gebruiker");
        EXPECT_FALSE(std::filesystem::exists(nowhere));
        const auto status = std::filesystem::symlink_status(writers);
        if (!c.recorded) {
            EXPECT_TRUE(std::filesystem::is_directory(status));
            continue;
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(status));
        EXPECT_EQ(std::filesystem::hard_link_count(writers), 1u);
        EXPECT_FALSE(
            NUVKernel::detail::ParseStoreWriters(ScratchFolder::Read(writers)).lastWriter.empty());
    }
}

// A write that waited for another run's turn on a writers' file that the other run replaced
// meanwhile (as a run does with a record that was not its own) takes its turn on the file now
// under the name: it waits for the run that holds that one.
TEST_F(TwoRunsTest, AWriteWaitsForTheWritersFileThatTookTheNameMeanwhile) {
    ASSERT_EQ(Write(first), 0);
    const std::string writers = platform::NativePath(NUVKernel::detail::StoreWritersPath(Store()));
    Signal locked;
    ChildProcess other([&] {
        const int old = ::open(writers.c_str(), O_RDWR);
        if (old < 0 || ::flock(old, LOCK_EX) != 0) return;
        locked.Tell('l');
        ::usleep(300'000);
        const std::string made = writers + ".nieuw";
        const int fd = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::rename(made.c_str(), writers.c_str()) != 0) {
            return;
        }
        ::close(old);
        ::pause();
    });
    ASSERT_EQ(locked.WaitFor(10000), 'l');
    AddFolder(first, "Eerste");
    nuvSetSession(first, false);
    EXPECT_EQ(
        NUVKernel::detail::WriteStore(nullptr, false, nullptr, std::chrono::milliseconds(2000)),
        NUVKernel::StoreWriteResult::OtherWriterBusy);
    EXPECT_FALSE(HoldsFolder(StoreBytes(), "Eerste"));
    ASSERT_TRUE(other.Kill());
}

// A run killed halfway through its write, while it holds the lock, leaves the old store, and
// the next write has its turn at once.
TEST_F(TwoRunsTest, AWriteKilledHalfwayHoldsUpNoOne) {
    for (int i = 0; i < 200; ++i) AddFolder(second, "Map " + std::to_string(i));
    const std::string before = StoreBytes();
    ChildProcess killed([&] {
        EndAtFileSize(before.size() + 4096);
        Write(second);
    });
    ASSERT_TRUE(killed.Started());
    const int status = killed.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(StoreBytes(), before);

    AddFolder(first, "Eerste");
    nuvSetSession(first, false);
    EXPECT_EQ(NUVKernel::detail::WriteStore(nullptr, false, nullptr, std::chrono::milliseconds(0)),
              NUVKernel::StoreWriteResult::Written);
    EXPECT_TRUE(HoldsFolder(StoreBytes(), "Eerste"));
    EXPECT_TRUE(NUVKernel::TakeKeptStores().empty());
}

}  // namespace
