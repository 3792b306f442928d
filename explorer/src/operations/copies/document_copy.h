#pragma once
// copies/ holds the copies out of the store: the copy of a stored file to a place the user chose
// (here), the copy that a user opens to look at a document (open_document_copy.h) and the names
// of the copies a save job writes (copy_names.h).
//
// Copying a stored file out of the store, and the copy-out folder where the explorer puts the
// copies it opens for the user.
#include <string>

struct document;
class IDualProgressCallBack;

// Copies at most doc's recorded size from the stored file source (a model path, reached in its
// doc folder as the open found it) to destination (a path as the user gave it; its folder must
// exist), under a progress window of its own; whatever progress ran before runs again
// afterwards. The copy is the user's file, written as a copy program writes it, with no sync
// (CopyIntoPlainFile): an existing destination is replaced only by a whole copy, and a failed
// new one is removed. True when the copy was made.
bool CopyDocumentFile(const std::string& source, const std::string& destination, document* doc);
// The same copy reporting to progress, which gets the size; no window of its own (the copies
// of a save job report to the job's bar).
bool CopyDocumentFile(const std::string& source, const std::string& destination, document* doc,
                      IDualProgressCallBack& progress);

// Why the last copy out of the stored file source failed, as FailureCause takes it: the error
// that the copy kept, kCauseStoredFileMissing when the stored file is not there, or
// kCauseDocFolderUnusable when its doc folder is not read (doc_folder.h).
int CopyOutFailure(const std::string& source);

// The folder "NUV" in the user's documents folder (the temporary folder when there is none),
// made with the folder above it when missing.
std::string CopyOutFolder();
// The name of doc's copy: its file name, '.', its extension, as a file-system name
// (FileSystemName), so that the copy stays in the copy-out folder.
std::string CopyOutName(document* doc);
