#pragma once
// A session's write of its own store as one step against the other program runs that write
// it: the writers' lock is held from the look at the file there to the rename of the new one,
// so no other run's store comes in between unseen.
#include <chrono>
#include <string>

#include "nuvcore/callback.h"
#include "nuvcore/model.h"
#include "nuvcore/nuv_store_writer.h"
#include "store_stamp.h"
#include "store_writers.h"

namespace NUVKernel::detail {

class OwnStoreWrite {
public:
    OwnStoreWrite(const session* s, std::string storePath);

    // Takes the lock (waiting at most wait), and keeps the file there when it is not the one
    // the session last read or wrote. Written: the store may be written now.
    StoreWriteResult Begin(std::chrono::milliseconds wait, IWriteCallBack* progress);
    // The new store, stamped written, is in place; the lock ends when this ends.
    void Done(const StoreStamp& written);

private:
    const session* s_;
    std::string storePath_;
    StoreWritersFile writersFile_;
    // The turn's file: writersFile_, or the one a StoreTurn of this process holds.
    StoreWritersFile* turn_ = &writersFile_;
    StoreWriters writers_;
};

}  // namespace NUVKernel::detail
