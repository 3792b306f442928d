#pragma once
// What an orderly close does with the session's files once the store has been written.
#include "operations/progress_callback.h"

// The session backup goes, unless it is kept so that the next start offers the session back.
// With the backup gone the read copy goes too: no restore reads it any more, and a read copy left
// from this session would make the restore of a later session that did not end in order drop
// what this session added. Then the stored files of the documents deleted in this run, which no
// copy of the store lists any more, are emptied, unless another program run works on the project
// (OtherProgramRunSeen): its store may list them still. Without an open project nothing happens.
void CloseSessionFiles();
// The same, the stored files' emptying reported to progress.
void CloseSessionFiles(IDualProgressCallBack& progress);
