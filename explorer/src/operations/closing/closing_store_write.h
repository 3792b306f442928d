#pragma once
// The administrator's store write at the orderly close, the last chance to put the session's
// work on disk: a write that fails is told, and the user may try it again (once another run's
// write is over, or room is made on the disk) or have the session's store kept in a file of
// its own beside the store, so that the close never ends with the work only in memory.
#include <string>

#include "operations/progress/progress_callback.h"

// A session whose project was not read whole is never written over its store: its open notes
// here what the session holds, so that its close tells of work lost only when there is any.
// The session is taken in whole for that (about a second at a million documents), progress
// painted meanwhile; so is it at the close.
void NoteSessionAsOpened(IDualProgressCallBack& progress);

// The name of the file beside the store at storePath in which a close keeps the session's
// store that it could not write: sys\12.niet-weggeschreven-yyyymmdd-hhmmss.xml; "" when no
// name is free.
std::string UnwrittenSessionFileName(const std::string& storePath);

// Writes the current session's store; true when it was written. Where it cannot be, the user is
// told why and asked whether to try again; "Nee" keeps the session's store beside the store
// (told with its path), and where even that fails, the user may try again or close without the
// session's work. A session whose project was not read whole keeps its store beside the store
// when it changed since the open, and says nothing when it did not.
bool WriteStoreAtClose();

void ResetClosingStoreWriteState();
