#pragma once
// What went wrong while a batch of files was added, told once when the batch ends.
#include <string>

// The file was passed over: not a regular file that can be read.
void NoteFileSkipped(const std::string& path);
// The file's document was made, but the file did not reach the store whole.
void NoteFileNotStored(const std::string& path);
// Writing the store after a file failed; the store on disk is the one before.
void NoteStoreWriteFailed();

// Ends a batch: one message naming the files passed over or not stored and a failed store
// write, none when all went well; then the notes are cleared for the next batch.
void FinishAddBatch();

// No notes, as at program start, for tests.
void ResetAddBatchReport();
