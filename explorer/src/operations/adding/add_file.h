#pragma once
// Adding one file to the project: its facts and checksum, the question when the project has
// it already, the version or new name, the metadata form, and the store written after it.
#include <string>

struct document;

// Adds the file at path (a path as the user gave it) to the batch in course. A caller first
// resets the same-file flags, makes a progress the frame's running one and starts the batch
// (StartAddBatch); it ends the batch with FinishAddBatch before it clears that progress.
void AddFileToProject(const std::string& path);

// The metadata form's copy of the file being added (fileFacts) into doc's stored file: the
// current progress (the frame's) is given the file's size first. A copy that fails leaves the
// file out: doc, made for it, is taken out of the project again (TakeOutUnstoredDocument), and
// the file is named when the batch ends. True when the whole file was stored.
bool CopyAddedFileIntoStore(document* doc);

// For an administrator, once a file of the batch has been dealt with: the store is written,
// unless a zip bundle is being collected, whose document gets its stored file only when the
// bundle is built.
void WriteStoreAfterAddedFile();

// The add session, the same-file flags, the batch's notes and the steps tests replace, as at
// program start.
void ResetAddFileState();
