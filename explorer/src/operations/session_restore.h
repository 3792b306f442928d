#pragma once
// Going back to the state in which an unfinished previous session began: a session backup
// (sys\12.xml~) that is still there at the next open means the previous session did not end
// in order.
#include <string>

#include "platform/file_system.h"

class IDualProgressCallBack;
struct session;

// "Wilt u de vorige sessie van d-m-yyyy om h:mm herstellen?" for a file time shown in local
// time; without a time (0) the question has no date.
std::string RestoreQuestionText(platform::FileTime creationTime);

// Asks whether to restore the previous session of the project folder projectPath (ending in
// a backslash). Yes restores the store from the backup, makes the restored store the current
// session (kept in ownSession) and reconciles it with RestoreSessionFiles; No keeps the store.
// Either way the backup then becomes a copy of the store, unless the store is missing. After
// Yes progress (the open's busy display) is repainted at once and through the restore. Every
// file is replaced whole or not at all; a restore that could not write a file says so, and
// its backup stays, through the close too, so that the next start asks again. Without a
// backup the user is told that the store is missing and the process ends.
//
// The backup's time is its creation time as the file system keeps it: the birth time where
// the file system records one, else the time of its last status change.
void AskRestorePreviousSession(const std::string& projectPath, session*& ownSession,
                               IDualProgressCallBack& progress);

// With the session read from the restored backup current: puts the read copy back over the
// store and its write copy, and the conversions backups over the conversions record, reads the
// project again, and keeps only the documents found both in the backup and in the read copy;
// the stored files of documents found in only one of them are emptied. The store is written.
// progress is repainted between the steps and during the read. Returns the first file that
// could not be written (then nothing more is done), or "".
std::string RestoreSessionFiles(IDualProgressCallBack& progress);
