/*
 * Keeps the signs of another run in one function-local store. The Note calls set those signs,
 * OtherProgramRunSeen reads them, and ResetOtherProgramRunsState restores the defaults.
 */
#include "operations/other_program_runs.h"

#include <optional>

#include "platform/file_system.h"

namespace {

struct Signs {
    bool lockWasFresh = false;
    bool storeOfOtherRunKept = false;
    std::string backup;
    std::optional<platform::FileInfo> backupAsMade;
};

Signs& Seen() {
    static Signs signs;
    return signs;
}

// Counts as the same file only when both stats exist and device, inode, size and write time all
// match, so a backup that has vanished or could not be stat'ed counts as changed.
bool SameFileAsBefore(const std::optional<platform::FileInfo>& before,
                      const std::optional<platform::FileInfo>& now) {
    return before && now && before->device == now->device && before->inode == now->inode &&
           before->size == now->size && before->writeTime == now->writeTime;
}

}  // namespace

void NoteProjectLockWasFresh() {
    Seen().lockWasFresh = true;
}

void NoteSessionBackupOfThisRun(const std::string& backupPath) {
    Seen().backup = backupPath;
    // The stat is taken at note time, so a later renewal of the backup shows up as a different
    // file.
    Seen().backupAsMade = platform::Stat(backupPath);
}

void NoteStoreOfOtherRunKept() {
    Seen().storeOfOtherRunKept = true;
}

bool OtherProgramRunSeen() {
    const Signs& seen = Seen();
    if (seen.lockWasFresh || seen.storeOfOtherRunKept) return true;
    return !seen.backup.empty() &&
           !SameFileAsBefore(seen.backupAsMade, platform::Stat(seen.backup));
}

void ResetOtherProgramRunsState() {
    Seen() = Signs();
}
