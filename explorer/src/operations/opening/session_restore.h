#pragma once
// Going back to the state in which an unfinished previous session began: a session backup
// (sys\12.xml~) that is still there at the next open means the previous session did not end
// in order.
#include <string>
#include <utility>
#include <vector>

#include "operations/deleting/empty_stored_file.h"
#include "platform/file_system.h"

class IDualProgressCallBack;
struct session;

// "Wilt u de vorige sessie van d-m-yyyy om h:mm herstellen?" for a file time shown in local
// time; without a time (0) the question has no date.
std::string RestoreQuestionText(platform::FileTime creationTime);

// Asks whether to restore the previous session of the project folder projectPath (ending in
// a backslash). Yes reads the backup as the current session (kept in ownSession) and restores
// the project from it with RestoreSessionFiles; No keeps the store. Either way the backup then
// becomes a copy of the store, unless the store is missing, and the read copy goes (the open
// makes it anew). Only then, after Yes, are the stored files of the documents the restore left
// out emptied, those that no document of the restored store names: until then a copy of the
// store on disk lists them. Only a file that reads whole takes
// the place of another: a store that does not is not copied over the backup, and a restore
// whose backup or read copy does not copies and empties nothing. A restore stopped so, or one
// that could not write a file, says which file and why, and its backup stays, through the
// close too, so that the next start asks again. After Yes progress (the open's busy display)
// is repainted at once and through the restore. Without a backup the user is told that the
// store is missing, or that its backup could not be made and why (as the kernel kept it of
// GlobalSession::Set12File), and the process ends.
//
// The backup's time is its creation time as the file system keeps it: the birth time where
// the file system records one, else the time of its last status change.
void AskRestorePreviousSession(const std::string& projectPath, session*& ownSession,
                               IDualProgressCallBack& progress);

// What stopped a restore: a file that does not read whole (then nothing was copied or
// emptied), or one that could not be written, and why; neither when the restore was done.
struct RestoreProblem {
    static RestoreProblem Damaged(std::string file) { return {std::move(file), {}, 0}; }
    static RestoreProblem Unwritten(std::string file, int cause) {
        return {{}, std::move(file), cause};
    }
    bool Any() const { return !damagedFile.empty() || !unwrittenFile.empty(); }

    std::string damagedFile;
    std::string unwrittenFile;
    int cause;  // of the unwritten file: as FailureCause takes it
};

// With the session read from the session backup of the project folder projectPath (where it
// lies) current, and only when the backup and the read copy both read whole: puts the read
// copy over the store and its write copy and the conversions backups over the conversions
// record, then writes the store with only the documents found both in the backup and in the
// read copy. The stored files of documents found in only one of them are added to left, for
// the caller to empty once no copy of the store lists them. Without a read copy the backup is
// put back as it is. progress is repainted between the steps and during the read.
RestoreProblem RestoreSessionFiles(const std::string& projectPath, IDualProgressCallBack& progress,
                                   std::vector<LeftStoredFile>& left);
