#pragma once
// Putting a file system on the disk while the caller goes on with work of its own, such as
// keeping its window painted: the sync runs on a thread of its own, and the caller is called
// back now and then until it has ended.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The bytes the system still holds to write to its disks: its dirty pages and those being
// written back, as /proc/meminfo counts them; 0 where it does not tell.
std::uint64_t UnwrittenBytes();

// SyncNativeFileSystem(path) on a thread of its own; meanwhile is called on the caller's
// thread about every intervalMs for as long as the sync lasts. The sync's failure is kept as
// the caller's last failure.
bool SyncNativeFileSystemMeanwhile(const std::string& path, unsigned intervalMs,
                                   const std::function<void()>& meanwhile);

}  // namespace platform
