#include "platform/sync_waiting.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "fresh_test_folder.h"
#include "platform/failure.h"

namespace {

class SyncWaitingTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("nuv_sync_waiting_test"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Written and not yet put on the disk: some work for a sync.
    void WriteUnsynced(const std::string& name) const {
        const std::string bytes(32 << 20, 'x');
        const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    std::filesystem::path dir;
};

// The threads of this process but the system's own workers of its asynchronous interface.
std::size_t ThreadsOfThisProcess() {
    std::size_t threads = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        if (!name.starts_with("iou-")) ++threads;
    }
    return threads;
}

// A sync handed to the system gives its result as a plain one does.
TEST_F(SyncWaitingTest, AFileSyncGivesItsResult) {
    WriteUnsynced("store");
    const int fd = ::open((dir / "store").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    int waited = 0;
    EXPECT_EQ(platform::SyncWaiting(fd, [&] { ++waited; }), 0);
    ::close(fd);
    EXPECT_EQ(platform::SyncWaiting(-1, [&] { ++waited; }), EBADF);
    EXPECT_EQ(platform::SyncWaiting(-1, nullptr), EBADF);
}

// The sync of a whole file system gives its result and its failure, and while it waits the
// program runs no thread but its own.
TEST_F(SyncWaitingTest, AFileSystemSyncGivesItsResultAndStartsNoThread) {
    const std::size_t threads = ThreadsOfThisProcess();
    WriteUnsynced("export");
    std::size_t mostThreads = threads;
    int waited = 0;
    EXPECT_TRUE(platform::SyncFileSystemWaiting(dir.string(), [&] {
        ++waited;
        mostThreads = std::max(mostThreads, ThreadsOfThisProcess());
    }));
    EXPECT_EQ(mostThreads, threads) << "told " << waited << " times";
    EXPECT_TRUE(platform::SyncFileSystemWaiting(dir.string(), nullptr));

    platform::ClearLastFailure();
    EXPECT_FALSE(platform::SyncFileSystemWaiting((dir / "missing").string(), [] {}));
    EXPECT_EQ(platform::LastFailure(), ENOENT);
}

}  // namespace
