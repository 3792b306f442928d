#pragma once
// The store file as each session last read or wrote it: which file it was, its size and its
// last-write time. A write of the session's own store keeps a file that another program run
// put there in between, instead of putting its own in its place unseen.
#include <string>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

// file is the store as s has just begun to read it, or the new file of s's store just written,
// before it is put in place.
void NoteStoreSeen(const session* s, const std::string& file);

// Before s writes its own store at storePath: when the file there is not the one s last saw,
// copies it beside the store under a new name (KeptStoreName) and notes it for TakeKeptStores.
// False when it could not be kept; the store must then not be written.
bool KeepStoreWrittenByOthers(const session* s, const std::string& storePath);

// s's store at storePath has been written after KeepStoreWrittenByOthers.
void NoteKeptStoresWritten(const std::string& storePath);

}  // namespace NUVKernel::detail
