#pragma once
// The stored files of the documents deleted in this run. A deleted document stays listed by the
// session backup and the read copy, which a restore of the session may put back, until the
// orderly close removes them: so its stored file keeps its bytes until then, and is emptied at
// the close (CloseSessionFiles).
#include <vector>

#include "operations/progress_callback.h"

struct document;

// The documents have been taken out of the project; those with a file (not the slots, whose
// number's stored file, when there is one, is not theirs) are emptied at the close.
void NoteDeletedStoredFiles(const std::vector<document*>& documents);

// Empties the stored files noted that no document of the current session names, and forgets
// them. progress shows "Legen bestanden". Run once no store, session backup or read copy lists
// their documents.
void EmptyDeletedStoredFiles(IDualProgressCallBack& progress);
// The same, with the progress display over the main frame for more than kDeleteWithoutProgress
// files.
void EmptyDeletedStoredFiles();

// Nothing noted, as at program start.
void ResetDeletedStoredFilesState();
