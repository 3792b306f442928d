#pragma once
// The store file as each session last read or wrote it: which file it was, its size, its times
// and, where the times cannot tell a later change, the checksum of its bytes. A write of the
// session's own store keeps a file that another program run put there in between, instead of
// putting its own in its place unseen.
#include <cstdint>
#include <optional>
#include <string>

#include "nuvcore/model.h"
#include "platform/file_system.h"

namespace NUVKernel::detail {

// Which file is there, its size and its times, and when that was looked at; exists false when
// there is none.
struct StoreStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    platform::FileTime writeTime = 0;
    platform::FileTime changeTime = 0;
    platform::FileTime takenAt = 0;
    // Of the bytes the session read or wrote, when it read or wrote them whole.
    std::optional<std::uint64_t> checksum;
};

StoreStamp StampOf(const std::string& file);
// The stamp of a file of these facts, taken now; none exists without facts.
StoreStamp StampOfFacts(const std::optional<platform::FileInfo>& facts);

// Whether a and b were taken of one file with the same size and last-write time, and the same
// change time too.
bool SameFileAndWriteTime(const StoreStamp& a, const StoreStamp& b);
bool SameFileAndTimes(const StoreStamp& a, const StoreStamp& b);

// Whether a change of the file after the stamp was taken could have left its times as they
// are: the file system keeps whole seconds, and the stamp was taken less than two seconds
// (the coarsest of them) after the file's last change.
bool TimesTooCoarse(const StoreStamp& stamp);

// Whether the file at path, now stamped now, is still the one seen: the same file, size and
// times; where only its change time differs, or the times are too coarse to tell, the same
// bytes. Without a checksum of what was seen, such a file counts as changed.
bool SameStoreAsSeen(const StoreStamp& seen, const StoreStamp& now, const std::string& path);

// s has just begun to read its store, or has just put the store it wrote in place: stamp is
// that file's.
void NoteStoreSeen(const session* s, const StoreStamp& stamp);
// What s last read or wrote; none before it read or wrote its store.
std::optional<StoreStamp> StoreSeen(const session* s);

// The name under which s writes its stores, the same for all its writes and told apart from
// every other session's, of this process and of others.
const std::string& StoreWriterName(const session* s);

// Forgets what every session read or wrote, and their writer names.
void ForgetStoresSeen();

}  // namespace NUVKernel::detail
