#pragma once
// closing/ holds the orderly close of a run's project: the close of the session's files (here)
// and the administrator's store write at the close (closing_store_write.h).
//
// The orderly close of a run's project, once the main window closes.
#include "operations/progress/progress_callback.h"

// The session backup and the read copy go when they are this run's (its open made them) and the
// backup is not kept so that the next start offers the session back: the backup of another
// run's session stays for that session. With writtenByThisRun (this run's close has just
// written its store) the stored files of deleted documents that nothing lists any more are
// emptied (EmptyDeletedStoredFiles). Without an open project nothing happens. The space of the
// copies is given back in steps ("Opruimen reservekopie"); where that work can last (a large
// store, many files to empty) a progress display shows it.
void CloseSessionFiles(bool writtenByThisRun);
// The same, each step shown in progress.
void CloseSessionFiles(bool writtenByThisRun, IDualProgressCallBack& progress);

// The orderly close of the project, as the main window's close makes it: an administrator's
// store is written, and a write that fails is told, may be tried again, and otherwise keeps the
// session's store in a file of its own beside the store, so that the close never ends with the
// session's work only in memory; then CloseSessionFiles. Where the close can last, one progress
// display shows every step of it, from the write to the last file emptied.
void CloseProject();
// The run lets go of the project: its sign goes, and so does the lock file, unless another run
// has the project open still.
void EndProjectRun();
