#include "operations/session_close.h"

#include <memory>
#include <string>

#include "nuvcore/global_session.h"
#include "operations/closing_store_write.h"
#include "operations/deleted_stored_files.h"
#include "operations/document_delete.h"
#include "operations/kernel_calls.h"
#include "operations/program_runs.h"
#include "operations/progress_host.h"
#include "operations/project_files.h"
#include "operations/project_state.h"
#include "platform/file_system.h"

namespace {

// Removes the session backup and then the read copy, when both are this run's.
void RemoveSessionCopies() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    const std::string& store = global->m_12FileName;
    if (!global->RemoveBackupFileOnClose() || !SessionBackupIsThisRuns()) return;
    global->Remove12FileName();
    if (platform::FileExists(store + kSessionBackupSuffix)) return;
    const std::string readCopy = StoreReadCopyOf(store);
    if (platform::FileExists(readCopy)) platform::DeleteFile(readCopy);
}

// The emptying, with the progress display over the main frame for more than
// kDeleteWithoutProgress files.
void EmptyDeletedStoredFilesShowing(const std::string& store) {
    if (RecordedStoredFileCount(store) <= static_cast<std::size_t>(kDeleteWithoutProgress)) {
        DummyDualCallback none;
        EmptyDeletedStoredFiles(store, none);
        return;
    }
    const std::unique_ptr<DualProgressCallback> display = NewProgressDisplay();
    const RunningProgressScope running(display.get());
    EmptyDeletedStoredFiles(store, *display);
}

bool ProjectOpen() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    return global && !global->m_12FileName.empty();
}

}  // namespace

void CloseSessionFiles(bool writtenByThisRun) {
    if (!ProjectOpen()) return;
    RemoveSessionCopies();
    if (writtenByThisRun) {
        EmptyDeletedStoredFilesShowing(NUVKernel::GlobalSession::Instance()->m_12FileName);
    }
}

void CloseSessionFiles(bool writtenByThisRun, IDualProgressCallBack& progress) {
    if (!ProjectOpen()) return;
    RemoveSessionCopies();
    if (writtenByThisRun) {
        EmptyDeletedStoredFiles(NUVKernel::GlobalSession::Instance()->m_12FileName, progress);
    }
}

void CloseProject() {
    const bool written = IsAdministrator() && WriteStoreAtClose();
    // The store as the session found it is still there: the next start offers the session back.
    // A session whose project was not read whole wrote nothing, so its backup is of the store
    // as it still is.
    if (IsAdministrator() && !written && kernel::ProjectReadWhole()) {
        kernel::KeepSessionBackupAtClose();
    }
    CloseSessionFiles(written);
}

void EndProjectRun() {
    if (!OtherProgramRunOpen(kernel::StorePath())) kernel::RemoveLock();
    EndProjectRunSign();
}
