#pragma once
// A large file put on the disk while it is written, in steps of a few megabytes: each step is
// sent to the disk once written, and the one before it is waited for. The sync at its end
// then has little left to do, the writer's pace is the disk's, and the bytes a writer reports
// as written are bytes on their way to the disk, not a page cache filling up.
#include <cstdint>

namespace platform {

class WriteBehind {
public:
    explicit WriteBehind(int fd) : fd_(fd) {}
    // The file now holds its first end bytes.
    void Written(std::uint64_t end);

private:
    int fd_;
    std::uint64_t sent_ = 0;    // the bytes before it have been sent to the disk
    std::uint64_t waited_ = 0;  // the bytes before it are on the disk
};

}  // namespace platform
