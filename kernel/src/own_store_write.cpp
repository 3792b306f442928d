/*
 * Guards a session's write of its own store file. Begin takes the writers' lock, reusing a turn
 * this process already holds or waiting for the file, and reads the writers record. It then
 * compares the store on disk with the stamp the session last noted, and keeps a store it did not
 * see before it is overwritten. Done, which expects a Begin that returned Written, notes the new
 * stamp, records this session as last writer and writes the record back through the same turn.
 */
#include "own_store_write.h"

#include <algorithm>
#include <utility>

#include "kept_stores.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "store_turn.h"

namespace NUVKernel::detail {

OwnStoreWrite::OwnStoreWrite(const session* s, std::string storePath)
    : s_(s), storePath_(std::move(storePath)) {}

StoreWriteResult OwnStoreWrite::Begin(std::chrono::milliseconds wait, IWriteCallBack* progress) {
    // A turn this process already holds is used as it stands, so the writers file is not taken a
    // second time.
    if (StoreWritersFile* held = HeldStoreTurn(storePath_)) {
        turn_ = held;
    } else if (writersFile_.Take(storePath_, wait, progress) == StoreWritersFile::Taken::Busy) {
        return StoreWriteResult::OtherWriterBusy;
    }
    writers_ = turn_->Read();
    const std::optional<StoreStamp> seen = StoreSeen(s_);
    // A session that never read nor wrote its store has nothing of it to lose.
    if (!seen) return StoreWriteResult::Written;
    StoreStamp now = StampOf(storePath_);
    if (!now.exists) return StoreWriteResult::Written;
    if (SameStoreAsSeen(*seen, now, storePath_)) {
        // Looked at once more, later: a change from now on shows in the times.
        now.checksum = seen->checksum;
        NoteStoreSeen(s_, now);
        return StoreWriteResult::Written;
    }
    return KeepOtherStore(storePath_, now, writers_) ? StoreWriteResult::Written
                                                     : StoreWriteResult::Failed;
}

void OwnStoreWrite::Done(const StoreStamp& written) {
    NoteStoreSeen(s_, written);
    NoteKeptStoresWritten(storePath_);
    writers_.lastWriter = StoreWriterName(s_);
    writers_.lastWritten = written;
    const std::string folder = platform::FolderOf(storePath_);
    // Kept entries whose file is gone from the store's folder are dropped, so the record names
    // only stores that still exist.
    std::erase_if(writers_.kept, [&](const StoreWriters::Kept& kept) {
        return !platform::FileExists(folder + kept.fileName);
    });
    turn_->Write(writers_);
}

}  // namespace NUVKernel::detail
