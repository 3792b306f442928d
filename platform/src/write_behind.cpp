#include "platform/write_behind.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/sync_waiting.h"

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
        WaitFor(waited_, sent_ - waited_);
        waited_ = sent_;
    }
    sent_ = end;
}

void WriteBehind::Drain() {
    const off64_t end = ::lseek64(fd_, 0, SEEK_END);
    if (end < 0) return;
    const std::uint64_t size = static_cast<std::uint64_t>(end);
    if (size > sent_) {
        ::sync_file_range(fd_, static_cast<off64_t>(sent_), static_cast<off64_t>(size - sent_),
                          SYNC_FILE_RANGE_WRITE);
        sent_ = size;
    }
    while (waited_ < size) {
        const std::uint64_t step = std::min(kStep, size - waited_);
        WaitFor(waited_, step);
        waited_ += step;
        if (waiting_) waiting_();
    }
}

void WriteBehind::WaitFor(std::uint64_t offset, std::uint64_t length) {
    // A step is never larger than a few of kStep, well within the request's 32 bits.
    SyncRangeWaiting(
        fd_, offset, static_cast<std::uint32_t>(length),
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER, waiting_);
}

}  // namespace platform
