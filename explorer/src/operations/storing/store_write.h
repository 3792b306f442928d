#pragma once
// storing/ holds the writes of the store file: the write of the current session's store (here)
// and the progress of one write (store_write_progress.h).
//
// Writing the store of the current session: the one way the explorer writes its own store,
// showing the write's progress and telling at once what the kernel kept of other program runs.
#include <string>

#include "nuvcore/nuv_store_writer.h"

// Writes the whole store to its own path and its write copy, its progress shown while it runs
// (StoreWriteProgress). A store that another program run wrote since this session read or last
// wrote it is kept beside it by the kernel first; one message names both files, told before
// this returns. Without a session there is nothing to write: Written. A failure is the
// caller's to tell.
NUVKernel::StoreWriteResult WriteOwnStore();

// What the user is told of a write of the store at storePath that ended with result, right after
// it: why it was not written, and what that means.
std::string StoreWriteFailedMessage(NUVKernel::StoreWriteResult result,
                                    const std::string& storePath);

// WriteOwnStore, for every write outside the add pipeline (whose batch tells its own failures
// at its end): when the store cannot be written, one message names the file; the store on disk
// stays as it was last written. True when the store was written, and without a session.
bool WriteStoreAndReport();
