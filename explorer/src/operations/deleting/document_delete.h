#pragma once
// deleting/ holds the delete of documents: the delete itself (here), the record of the stored
// files that deleted documents leave behind (deleted_stored_files.h) and the emptying of those
// files once nothing lists them (empty_stored_file.h).
//
// Deleting documents from the project. The documents leave the session at once and the store is
// written without them; their stored files keep their bytes for as long as the session backup
// and the read copy, which a restore of the session may put back, list them, and are emptied at
// the orderly close (each stays, with length 0). So however the work ends, no copy of the store
// on disk lists a document whose stored file was emptied.
#include <functional>
#include <vector>

struct document;

// A delete of more documents than this shows the progress display.
constexpr int kDeleteWithoutProgress = 300;

// Unlinks the documents from the current session, notes their stored files for the close
// (NoteDeletedStoredFiles), runs refresh (the panes show the project again) and writes the store.
// A store that cannot be written is told. For more than kDeleteWithoutProgress documents one
// progress display over the main frame is the frame's running progress from the first step to
// the last and shows each step as it goes, refresh's panes included: refresh may pump the
// current progress between them.
void DeleteDocuments(const std::vector<document*>& documents, const std::function<void()>& refresh);
