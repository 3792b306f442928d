#pragma once
// A large file put on the disk while it is written, in steps of a few megabytes: each step is
// sent to the disk once written, and the one before it is waited for. The sync at its end
// then has little left to do, the writer's pace is the disk's, and the bytes a writer reports
// as written are bytes on their way to the disk, not a page cache filling up.
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class WriteBehind {
public:
    // waiting (when given) is told now and then while a wait for the disk lasts (SyncWaiting),
    // and after each step of Drain.
    explicit WriteBehind(int fd, std::function<void()> waiting = {})
        : fd_(fd), waiting_(std::move(waiting)) {}
    // The file now holds its first end bytes.
    void Written(std::uint64_t end);
    // The file is written: what is not on the disk yet is put there, a step at a time, so that
    // the sync at the end has only the file's facts left to do.
    void Drain();

private:
    // Waits until length bytes from offset are on the disk.
    void WaitFor(std::uint64_t offset, std::uint64_t length);

    int fd_;
    std::function<void()> waiting_;
    std::uint64_t sent_ = 0;    // the bytes before it have been sent to the disk
    std::uint64_t waited_ = 0;  // the bytes before it are on the disk
};

}  // namespace platform
