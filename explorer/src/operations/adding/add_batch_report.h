#pragma once
// What went wrong while a batch of files was added, told once when the batch ends.
#include <string>

// The file was passed over: not a regular file that can be read.
void NoteFileSkipped(const std::string& path);
// The notes of failures are made right after the failure, and the report names its cause: the
// one the failing call kept (platform::LastFailure, StoreWriteFailure).
//
// The file did not reach the store whole, and is not added.
void NoteFileNotStored(const std::string& path);
// Writing the store after a file failed; the store on disk is the one before.
void NoteStoreWriteFailed();
// The zip bundle (named by its file name and extension) could not be made or did not reach the
// store whole, and is not added.
void NoteBundleNotStored(const std::string& bundle);
// The file could not be read and is not in the zip bundle.
void NoteLeftOutOfBundle(const std::string& bundle, const std::string& path);

// Ends a batch: a zip bundle still pending is built from the files queued so far; then one
// message names the files passed over or not stored, the bundle's failures and a failed store
// write, none when all went well; then the notes are cleared for the next batch.
void FinishAddBatch();

// No notes, as at program start, for tests.
void ResetAddBatchReport();
