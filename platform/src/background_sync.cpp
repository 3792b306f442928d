/*
 * Reports how much written data the system still holds in memory, and runs a file system sync on
 * its own thread while the caller keeps doing work at a fixed interval.
 */
#include "platform/background_sync.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>

#include "platform/failure.h"
#include "platform/native_file.h"

namespace platform {

std::uint64_t UnwrittenBytes() {
    std::FILE* info = std::fopen("/proc/meminfo", "re");
    if (!info) return 0;
    std::uint64_t kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, info)) {
        unsigned long long value = 0;
        if ((std::strncmp(line, "Dirty:", 6) == 0 || std::strncmp(line, "Writeback:", 10) == 0) &&
            std::sscanf(std::strchr(line, ':') + 1, "%llu", &value) == 1) {
            kilobytes += value;
        }
    }
    std::fclose(info);
    // Both lines are in kB, so Dirty 120 and Writeback 8 give 128 × 1024 = 131072 bytes; 0 when
    // the file cannot be opened.
    return kilobytes * 1024;
}

bool SyncNativeFileSystemMeanwhile(const std::string& path, unsigned intervalMs,
                                   const std::function<void()>& meanwhile) {
    // The thread's answer: whether the sync succeeded, and its failure.
    std::future<std::pair<bool, int>> sync = std::async(std::launch::async, [path] {
        const bool synced = SyncNativeFileSystem(path);
        // The failure is read on the sync thread because it is kept per thread, and it is carried
        // back to be recorded again on the caller's thread.
        return std::make_pair(synced, LastFailure());
    });
    // With intervalMs 0, meanwhile is called without any pause until the sync ends.
    while (sync.wait_for(std::chrono::milliseconds(intervalMs)) != std::future_status::ready) {
        if (meanwhile) meanwhile();
    }
    const auto [synced, failure] = sync.get();
    return synced || Failed(failure);
}

}  // namespace platform
