#pragma once
#include <cstdint>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

extern "C" {

// Writes the current session's store to path (NULL: its storePath), then the write copy
// (extension "cpy"). onlyFiltered keeps only the documents passing the document filter.
// 0 when the store was written; -1 on any failure, with the old file left as it was.
NUVCORE_API int nuvWriteFile(int ignored, const char* path, bool onlyFiltered);

}  // extern "C"

namespace NUVKernel {

enum class StoreWriteResult {
    Written,
    Failed,  // the old file is left as it was
    // Another program run was writing the session's own store all the time the write waited
    // for it; the store was not written.
    OtherWriterBusy,
};

// nuvWriteFile, telling progress (when given) how far the write has come. A write of the
// session's own store takes its turn with the other program runs that write it: from the look
// at the file there (store_keeping.h) to the rename of the new one, no other run writes it.
NUVCORE_API StoreWriteResult WriteStore(const char* path, bool onlyFiltered,
                                        IWriteCallBack* progress);

// The checksum of the store that a write of the current session would write now, nothing
// written: the same as long as the session is not changed. 0 without a session. progress (when
// given) is told the bytes taken in as they go, as by a write.
NUVCORE_API std::uint64_t SessionStoreChecksum(IWriteCallBack* progress = nullptr);

}  // namespace NUVKernel
