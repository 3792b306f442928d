/*
 * Keeps this process's record of its project run in one static ThisRun. The record holds the sign
 * made by BeginProjectRun and dropped by EndProjectRunSign, plus the session backup's path and its
 * file facts from when it was noted. Other runs show up as live signs in the store's folder, named
 * with the store file's name plus ".sessie-".
 */
#include "operations/project/program_runs.h"

#include <optional>

#include "operations/project_files.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace {

const std::string& SignPrefix() {
    // Built once, so every sign and every search for signs uses the same prefix.
    static const std::string prefix = platform::FileNameOf(kStoreFile) + ".sessie-";
    return prefix;
}

// The signs lie beside the store, in the folder its name leads to, as the store's own files do:
// a sys that is a link to a folder elsewhere holds them there.
std::string SignFolderOf(const std::string& nativeProjectFolder) {
    return nativeProjectFolder + "/" + platform::NativePath(platform::FolderOf(kStoreFile));
}

struct ThisRun {
    std::unique_ptr<ProjectRunSign> sign;
    std::string backup;
    std::optional<platform::FileInfo> backupAsMade;
};

ThisRun& Run() {
    static ThisRun run;
    return run;
}

bool SameFileAsBefore(const std::optional<platform::FileInfo>& before,
                      const std::optional<platform::FileInfo>& now) {
    // Device, inode, size and write time must all match. A backup replaced, rewritten or removed
    // since it was noted fails, as does a stat that found nothing either time.
    return before && now && before->device == now->device && before->inode == now->inode &&
           before->size == now->size && before->writeTime == now->writeTime;
}

}  // namespace

ProjectRunSign::ProjectRunSign(const std::string& projectFolder)
    : m_base(platform::NativePath(projectFolder)) {
    m_sign.Make(SignFolderOf(m_base), "", SignPrefix());
}

bool ProjectRunSign::OtherRunOpen() const {
    return !platform::LiveRunSigns(SignFolderOf(m_base), "", SignPrefix(), m_sign.Name()).empty();
}

bool ProjectRunSign::Of(const std::string& projectFolder) const {
    return platform::SameFile(m_base, platform::NativePath(projectFolder));
}

void BeginProjectRun(const std::string& projectFolder) {
    Run().sign = std::make_unique<ProjectRunSign>(projectFolder);
}

bool OtherProgramRunOpen(const std::string& storePath) {
    const std::string project = ProjectFolderOfStore(storePath);
    if (project.empty()) return false;
    // This run's own sign is left out only when it belongs to the same project. For any other
    // store, every live sign counts, since the empty name excludes none.
    if (Run().sign && Run().sign->Of(project)) return Run().sign->OtherRunOpen();
    return !platform::LiveRunSigns(SignFolderOf(platform::NativePath(project)), "", SignPrefix(),
                                   "")
                .empty();
}

void EndProjectRunSign() {
    Run().sign.reset();
}

void NoteSessionBackupOfThisRun(const std::string& backupPath) {
    Run().backup = backupPath;
    Run().backupAsMade = platform::Stat(backupPath);
}

bool SessionBackupIsThisRuns() {
    return !Run().backup.empty() &&
           SameFileAsBefore(Run().backupAsMade, platform::Stat(Run().backup));
}

void ResetProgramRunsState() {
    // Abandon comes first, so that replacing the record below drops the sign without removing its
    // file.
    if (Run().sign) Run().sign->Abandon();
    Run() = ThisRun();
}
