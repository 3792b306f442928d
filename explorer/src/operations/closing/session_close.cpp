#include "operations/closing/session_close.h"

#include <string>

#include "nuvcore/global_session.h"
#include "operations/closing/closing_store_write.h"
#include "operations/deleting/deleted_stored_files.h"
#include "operations/deleting/document_delete.h"
#include "operations/progress/progress_host.h"
#include "operations/progress/step_progress.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "operations/project_files.h"
#include "platform/file_system.h"
#include "platform/released_file.h"

namespace {

// A store of this size takes a second or more to write, and its copies to remove.
constexpr std::uint64_t kStoreThatLasts = 32 << 20;

const std::string& StorePath() {
    return NUVKernel::GlobalSession::Instance()->m_12FileName;
}

bool ProjectOpen() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    return global && !global->m_12FileName.empty();
}

// Whether the close's work can last: a large store to write and copies of it to remove, or many
// stored files to empty.
bool CloseLasts() {
    if (!ProjectOpen()) return false;
    const std::optional<platform::FileInfo> store = platform::Stat(StorePath());
    return (store && store->size >= kStoreThatLasts) ||
           RecordedStoredFileCount(StorePath()) > static_cast<std::size_t>(kDeleteWithoutProgress);
}

// The space of the session copies given back, told to steps as the part of both.
class CopiesReleased final : public IReleaseCallBack {
public:
    CopiesReleased(StepProgress& steps, std::uint64_t before, std::uint64_t total)
        : m_steps(steps), m_before(before), m_total(total) {}
    void Released(std::uint64_t released, std::uint64_t) override {
        m_steps.Done(m_before + released, m_total);
    }
    platform::ReleaseReport Report() {
        return [this](std::uint64_t released, std::uint64_t total) { Released(released, total); };
    }

private:
    StepProgress& m_steps;
    std::uint64_t m_before;
    std::uint64_t m_total;
};

std::uint64_t SizeOf(const std::string& file) {
    const std::optional<platform::FileInfo> facts = platform::Stat(file);
    return facts ? facts->size : 0;
}

// Removes the session backup and then the read copy, when both are this run's; their space is
// given back in steps, shown as one step.
void RemoveSessionCopies(StepProgress& steps) {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    const std::string& store = global->m_12FileName;
    steps.Begin("Opruimen reservekopie");
    if (global->RemoveBackupFileOnClose() && SessionBackupIsThisRuns()) {
        const std::string backup = store + kSessionBackupSuffix;
        const std::string readCopy = StoreReadCopyOf(store);
        const std::uint64_t backupSize = SizeOf(backup);
        const std::uint64_t total = backupSize + SizeOf(readCopy);
        CopiesReleased ofBackup(steps, 0, total);
        global->Remove12FileName(&ofBackup);
        if (!platform::FileExists(backup) && platform::FileExists(readCopy)) {
            CopiesReleased ofReadCopy(steps, backupSize, total);
            platform::DeleteFileInSteps(readCopy, ofReadCopy.Report());
        }
    }
    steps.End();
}

// The steps of the session's files: the copies removed and, after this run's write, the stored
// files emptied.
int SessionFileSteps(bool writtenByThisRun) {
    return writtenByThisRun ? 2 : 1;
}

void CloseSessionFilesIn(bool writtenByThisRun, StepProgress& steps) {
    if (!ProjectOpen()) return;
    RemoveSessionCopies(steps);
    if (writtenByThisRun) EmptyDeletedStoredFiles(StorePath(), steps);
}

}  // namespace

void CloseSessionFiles(bool writtenByThisRun) {
    WorkProgress shown(CloseLasts());
    CloseSessionFiles(writtenByThisRun, shown.Progress());
}

void CloseSessionFiles(bool writtenByThisRun, IDualProgressCallBack& progress) {
    StepProgress steps(progress, SessionFileSteps(writtenByThisRun));
    CloseSessionFilesIn(writtenByThisRun, steps);
}

void CloseProject() {
    const bool administrator = IsAdministrator();
    WorkProgress shown(CloseLasts());
    StepProgress steps(shown.Progress(), (administrator ? 1 : 0) + SessionFileSteps(administrator));
    bool written = false;
    if (administrator) {
        steps.Begin("Wegschrijven NUV");
        written = WriteStoreAtClose();
        steps.End();
    }
    // The store as the session found it is still there: the next start offers the session back.
    // A session whose project was not read whole wrote nothing, so its backup is of the store
    // as it still is.
    if (administrator && !written && kernel::ProjectReadWhole()) {
        kernel::KeepSessionBackupAtClose();
    }
    CloseSessionFilesIn(written, steps);
}

void EndProjectRun() {
    if (!OtherProgramRunOpen(kernel::StorePath())) kernel::RemoveLock();
    EndProjectRunSign();
}
