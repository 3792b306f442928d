#pragma once
// Deleting documents from the project. The documents leave the session at once; their stored
// files keep their bytes until a store that no longer lists them has been written, and only
// then are they emptied (each stays, with length 0). So however the work ends, no store on
// disk lists a document whose stored file was emptied.
#include <functional>
#include <vector>

struct document;

// A delete of more documents than this shows the progress display.
constexpr int kDeleteWithoutProgress = 300;

// Unlinks the documents from the current session, runs refresh (the panes show the project
// again), writes the store and empties the documents' stored files. A store that cannot be
// written is told and the stored files stay as they are. For more than kDeleteWithoutProgress
// documents the progress display over the main frame is the frame's running progress
// throughout and shows each step.
void DeleteDocuments(const std::vector<document*>& documents, const std::function<void()>& refresh);
