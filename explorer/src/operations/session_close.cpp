#include "operations/session_close.h"

#include <string>

#include "nuvcore/global_session.h"
#include "operations/deleted_stored_files.h"
#include "operations/other_program_runs.h"
#include "operations/project_files.h"
#include "platform/file_system.h"

namespace {

// Removes the session backup and then the read copy; true when both are gone and no other
// program run was seen, so that the stored files of the deleted documents may be emptied.
bool RemoveSessionCopies() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    if (!global || global->m_12FileName.empty()) return false;
    const std::string store = global->m_12FileName;
    // Looked at before the backup goes: the open of another run renews it.
    const bool otherRun = OtherProgramRunSeen();
    global->Remove12FileName();
    if (platform::FileExists(store + kSessionBackupSuffix)) return false;
    const std::string readCopy = StoreReadCopyOf(store);
    if (platform::FileExists(readCopy) && !platform::DeleteFile(readCopy)) return false;
    return !otherRun;
}

}  // namespace

void CloseSessionFiles() {
    if (RemoveSessionCopies()) EmptyDeletedStoredFiles();
}

void CloseSessionFiles(IDualProgressCallBack& progress) {
    if (RemoveSessionCopies()) EmptyDeletedStoredFiles(progress);
}
