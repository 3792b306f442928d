#include "platform/write_behind.h"

#include <fcntl.h>

namespace platform {
namespace {

constexpr std::uint64_t kStep = 8 << 20;

}  // namespace

// A file system that cannot do it ignores the request: the sync at the end still puts
// everything on the disk.
void WriteBehind::Written(std::uint64_t end) {
    if (end < sent_ + kStep) return;
    ::sync_file_range(fd_, static_cast<off64_t>(sent_), static_cast<off64_t>(end - sent_),
                      SYNC_FILE_RANGE_WRITE);
    if (sent_ > waited_) {
        ::sync_file_range(
            fd_, static_cast<off64_t>(waited_), static_cast<off64_t>(sent_ - waited_),
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        waited_ = sent_;
    }
    sent_ = end;
}

}  // namespace platform
