#include "session_release.h"

#include "current_session.h"
#include "file_name_index.h"
#include "model_records.h"
#include "store_guard.h"
#include "store_stamp.h"
#include "text_pool.h"

namespace NUVKernel::detail {

void ReleaseAllSessions() {
    // The wrappers free the documents they own, so they go while the records are there.
    ReleaseSessionWrappers();
    // What is kept per session is keyed by its record, whose address a later session may get.
    ForgetFileNameIndices();
    ForgetProtectedStores();
    ForgetStoresSeen();
    ReleaseModelRecords();
    ReleasePool();
}

}  // namespace NUVKernel::detail
