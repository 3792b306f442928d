#pragma once
// Putting a file on the disk while the caller goes on telling its progress. A sync waits for
// the disk, and for everything the file system must write before it (on a busy disk a second or
// more); the calling thread can show nothing while it waits. So the sync is handed to the
// system's asynchronous interface (io_uring), and the caller is told now and then until it is
// done. Where the system offers no such interface the sync is made as a plain one. The sync of
// a whole file system, which that interface does not make, is made by a child process of its
// own: the program starts no thread.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Milliseconds between two tellings of waiting.
constexpr int kSyncWaitingMilliseconds = 50;

// fsync of fd, with waiting told every kSyncWaitingMilliseconds until it is done; 0 when it
// succeeded, else the error.
int SyncWaiting(int fd, const std::function<void()>& waiting);
// The same for sync_file_range of length bytes of fd from offset with flags.
int SyncRangeWaiting(int fd, std::uint64_t offset, std::uint32_t length, unsigned flags,
                     const std::function<void()>& waiting);
// SyncNativeFileSystem(path), with waiting told every kSyncWaitingMilliseconds until it is
// done; false, with the failure kept as the caller's last, when it failed.
bool SyncFileSystemWaiting(const std::string& path, const std::function<void()>& waiting);

// The bytes the system still holds to write to its disks: its dirty pages and those being
// written back, as /proc/meminfo counts them; 0 where it does not tell.
std::uint64_t UnwrittenBytes();

}  // namespace platform
