#pragma once
// Putting a file on the disk while the caller goes on telling its progress. A sync waits for
// the disk, and for everything the file system must write before it (on a busy disk a second or
// more); the calling thread can show nothing while it waits. So the sync is handed to the
// system's asynchronous interface (io_uring), and the caller is told now and then until it is
// done. Where the system offers no such interface the sync is made as a plain one.
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds between two tellings of waiting.
constexpr int kSyncWaitingMilliseconds = 50;

// fsync of fd, with waiting told every kSyncWaitingMilliseconds until it is done; 0 when it
// succeeded, else the error.
int SyncWaiting(int fd, const std::function<void()>& waiting);
// The same for sync_file_range of length bytes of fd from offset with flags.
int SyncRangeWaiting(int fd, std::uint64_t offset, std::uint32_t length, unsigned flags,
                     const std::function<void()>& waiting);

}  // namespace platform
