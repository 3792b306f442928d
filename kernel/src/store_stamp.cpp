/*
 * Remembers, for each session in one process-wide map, the stamp of the store file it last read or
 * wrote and a random writer name. Stamps are compared by device, inode, size and write time. If
 * the change time differs, or the times hold only whole seconds and were read within two seconds
 * of the last change, SameStoreAsSeen falls back to comparing a checksum of the file's bytes.
 * Writer names are made on first request and kept until ForgetStoresSeen clears the map.
 */
#include "store_stamp.h"

#include <cstdio>
#include <random>
#include <unordered_map>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "stream_checksum.h"

namespace NUVKernel::detail {
namespace {

// The coarsest times of the file systems a project may lie on (FAT keeps two seconds).
constexpr platform::FileTime kCoarsestTimes = 2 * platform::kFileTimeTicksPerSecond;

struct SessionStore {
    std::optional<StoreStamp> seen;
    std::string writerName;
};

std::unordered_map<const session*, SessionStore>& Sessions() {
    // Allocated once and never freed, so the map is not destroyed with the other statics at exit.
    static auto* sessions = new std::unordered_map<const session*, SessionStore>;
    return *sessions;
}

std::string NewWriterName() {
    std::random_device random;
    // Two random_device draws, the first shifted up 32 bits, are combined into one 64-bit value.
    const std::uint64_t bits = (std::uint64_t{random()} << 32) ^ random();
    char name[17];
    // Sixteen hex digits plus the terminating null fill the 17 bytes.
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(bits));
    return name;
}

bool WholeSeconds(platform::FileTime time) {
    return time % platform::kFileTimeTicksPerSecond == 0;
}

}  // namespace

StoreStamp StampOf(const std::string& file) {
    return StampOfFacts(platform::Stat(file));
}

StoreStamp StampOfFacts(const std::optional<platform::FileInfo>& info) {
    StoreStamp stamp;
    stamp.takenAt = platform::SystemTimeAsFileTime();
    if (!info) return stamp;
    stamp.exists = true;
    stamp.device = info->device;
    stamp.inode = info->inode;
    stamp.size = info->size;
    stamp.writeTime = info->writeTime;
    stamp.changeTime = info->changeTime;
    return stamp;
}

bool SameFileAndWriteTime(const StoreStamp& a, const StoreStamp& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.writeTime == b.writeTime;
}

bool SameFileAndTimes(const StoreStamp& a, const StoreStamp& b) {
    return SameFileAndWriteTime(a, b) && a.changeTime == b.changeTime;
}

bool TimesTooCoarse(const StoreStamp& stamp) {
    // Example: with both times on whole seconds, a stamp taken 1.5 seconds after the change time
    // gives 1.5 < 2, so it is too coarse; one taken 3 seconds after is not.
    return WholeSeconds(stamp.writeTime) && WholeSeconds(stamp.changeTime) &&
           stamp.takenAt < stamp.changeTime + kCoarsestTimes;
}

bool SameStoreAsSeen(const StoreStamp& seen, const StoreStamp& now, const std::string& path) {
    if (!SameFileAndWriteTime(seen, now)) return false;
    if (seen.changeTime == now.changeTime && !TimesTooCoarse(seen)) return true;
    // Its status changed (its permissions, its times set back, its bytes written over in
    // place), or the times cannot tell: the bytes do.
    return seen.checksum && ChecksumOfFile(path) == seen.checksum;
}

void NoteStoreSeen(const session* s, const StoreStamp& stamp) {
    Sessions()[s].seen = stamp;
}

std::optional<StoreStamp> StoreSeen(const session* s) {
    auto found = Sessions().find(s);
    return found == Sessions().end() ? std::nullopt : found->second.seen;
}

const std::string& StoreWriterName(const session* s) {
    std::string& name = Sessions()[s].writerName;
    if (name.empty()) name = NewWriterName();
    return name;
}

void ForgetStoresSeen() {
    Sessions().clear();
}

}  // namespace NUVKernel::detail
