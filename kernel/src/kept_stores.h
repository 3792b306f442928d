#pragma once
// Keeping the store that another program run put in the place of the one a session last read
// or wrote, before the session writes its own over it.
#include <string>

#include "store_stamp.h"
#include "store_writers.h"

namespace NUVKernel::detail {

// With the writers' file locked: copies the store at storePath, stamped now, beside it under a
// new name (KeptStoreName) and notes it for TakeKeptStores. When writers tells which session
// put it there, the store kept earlier of that session is removed and the new one recorded in
// its place. False when it could not be kept; the store must then not be written.
bool KeepOtherStore(const std::string& storePath, const StoreStamp& now, StoreWriters& writers);

// The stores kept since the last call of TakeKeptStores are of a store at storePath that has
// been written after them.
void NoteKeptStoresWritten(const std::string& storePath);

}  // namespace NUVKernel::detail
