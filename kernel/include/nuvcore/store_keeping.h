#pragma once
// The stores of other program runs that the store writer kept.
#include <memory>
#include <string>
#include <vector>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"

namespace NUVKernel {

namespace detail {
struct HeldTurn;
}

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

// The writers' turn of a store, the one every program run takes to write it, held for as long
// as this lives: work that changes the store in several steps (putting a copy of it back, then
// writing it) is one step to the other runs, whose writes wait for it. The store writes of this
// process meanwhile go ahead within the turn.
class NUVCORE_API StoreTurn {
public:
    // Waits for another run's write as long as a store write would, telling progress (when
    // given) with 0 meanwhile.
    explicit StoreTurn(const std::string& storePath, IWriteCallBack* progress = nullptr);
    ~StoreTurn();
    StoreTurn(const StoreTurn&) = delete;
    StoreTurn& operator=(const StoreTurn&) = delete;

    // False when another run held the turn all the while.
    bool Taken() const;
    // Keeps the store there now beside it, as a write of the session's own store keeps another
    // run's (TakeKeptStores tells of it); false when it could not be kept. Only with the turn.
    bool KeepStore();

private:
    std::unique_ptr<detail::HeldTurn> held_;
};

}  // namespace NUVKernel
