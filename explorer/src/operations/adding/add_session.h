#pragma once
// The add session: what the add or edit operation in course is, shared by the frame's
// commands, the add pipeline, the metadata form and the zip bundle.
#include <string>
#include <vector>

struct document;

// The facts of the file being added, as the metadata form records them.
struct FileFacts {
    std::string name;       // without folder and extension
    std::string path;       // the full path, as given
    std::string extension;  // without the dot
    std::string size;       // decimal byte count
    std::string version;    // five digits, or the error text of too high a version
    std::string creationTime;
    std::string modificationTime;
    std::string checksum;
};

struct AddSession {
    // 0 edit one document (or a new slot), 1 new file of a batch, 2 first file of a zip bundle,
    // 3 collecting files for the zip bundle, 4 change the index of many documents, 5 change
    // their type.
    int mode = 0;
    document* currentDocument = nullptr;       // what the metadata form shows; not owned
    std::vector<document*> editedDocuments;  // the documents of modes 0, 4 and 5
    int batchTotal = 0;                        // files of the batch
    int batchIndex = 0;                        // files of the batch dealt with so far
    bool okForAll = false;                     // later files take the first file's metadata
    bool formApplied = false;                  // under okForAll, the form was applied once
    bool provisional = false;                  // currentDocument goes again on a cancel
    std::string linkedStoredFile;  // the stored file a link gave the provisional currentDocument
    std::vector<std::string> zipQueue;         // paths collected for the zip bundle
    FileFacts fileFacts;                       // kept until the next file replaces them
};

extern AddSession addSession;

// Everything but mode and fileFacts back to empty.
void ResetAddSession();
void StartAddBatch(int count);
void StartEditDocument(document* doc);
// An edit of a new document without a file, which the form makes.
void StartNewSlot();
void StartChangeIndex(const std::vector<document*>& docs);
void StartChangeType(const std::vector<document*>& docs);
// A provisional currentDocument is removed from the project, and with it the file a link gave
// it (TakeBackLinkedFile); then the session is reset.
void CancelAddSession();
// doc, made for a file that did not reach the store (one of the batch, or a merged document's),
// is taken out of the project. As the session's currentDocument it stays the one later files
// under "OK for ALL" take their metadata from, no longer provisional.
void TakeOutUnstoredDocument(document* doc);
// One more file of the batch dealt with; after the last, the zip bundle is built and the
// session reset.
void NextAddFile();

// The session as at program start, for tests.
void ResetAddSessionState();
