#pragma once
// Signs that another program run works on this run's project folder at the same time: a second
// explorer, which the lock file (only advisory) warns of but does not keep out. Its store may list
// documents this run has taken out.
#include <string>

// The project's lock file was fresh when this run opened the project: another run may hold it.
void NoteProjectLockWasFresh();
// The session backup at backupPath is the one this run's open made or renewed. The open of
// another run on the project renews it in its turn.
void NoteSessionBackupOfThisRun(const std::string& backupPath);
// Writing this run's store kept a store that another run wrote since this run read it.
void NoteStoreOfOtherRunKept();

// True when one of the signs above was seen, or when the session backup noted is no longer that
// file; false when nothing shows that another run works on the project.
bool OtherProgramRunSeen();

// No signs, as at program start.
void ResetOtherProgramRunsState();
