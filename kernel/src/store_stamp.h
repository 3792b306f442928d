#pragma once
// The store file as each session last read or wrote it: which file it was, its size and its
// last-write time. A write of the session's own store keeps a file that another program run
// put there in between, instead of putting its own in its place unseen.
#include <cstdint>
#include <string>

#include "nuvcore/model.h"
#include "platform/file_system.h"

namespace NUVKernel::detail {

// Which file is there, its size and its last-write time; exists false when there is none.
struct StoreStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    platform::FileTime writeTime = 0;

    bool operator==(const StoreStamp&) const = default;
};

StoreStamp StampOf(const std::string& file);

// s has just begun to read its store, or has just put the store it wrote in place: stamp is
// that file's.
void NoteStoreSeen(const session* s, const StoreStamp& stamp);

// Before s writes its own store at storePath: when the file there is not the one s last saw,
// copies it beside the store under a new name (KeptStoreName) and notes it for TakeKeptStores.
// False when it could not be kept; the store must then not be written.
bool KeepStoreWrittenByOthers(const session* s, const std::string& storePath);

// s's store at storePath has been written after KeepStoreWrittenByOthers.
void NoteKeptStoresWritten(const std::string& storePath);

}  // namespace NUVKernel::detail
