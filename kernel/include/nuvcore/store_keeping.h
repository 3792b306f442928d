#pragma once
// The stores of other program runs that the store writer kept.
#include <string>
#include <vector>

#include "nuvcore/export.h"

namespace NUVKernel {

struct KeptStore {
    std::string store;     // the store, as its session names it
    std::string kept;      // the copy of the other run's store, beside it
    bool written = false;  // the session's store was written after the copy was made
    // The store kept earlier of the same session of that run, removed now: kept holds what it
    // held of that session's changes. Empty when there was none.
    std::string replaced;
};

// nuvWriteFile writes a session's own store only over the file that the session last read or
// wrote. The lock file is only advisory: another program run on the same project (a second
// explorer) may have written the store since. That store is then first copied beside it,
// under a name that says it is another program's, and the session's store is written after.
// Of each session of another run only its newest store is kept: a later store of a session
// holds its earlier changes. Answers the stores so kept since the last call, oldest first, and
// forgets them.
NUVCORE_API std::vector<KeptStore> TakeKeptStores();

}  // namespace NUVKernel
