/*
 * Holds the one add session that all adding code shares, and the calls that move it along. Each
 * Start function resets the session and then sets its mode and documents. CancelAddSession takes
 * back a provisional document and resets. NextAddFile counts the batch's files and, after the last
 * one, builds the zip bundle and resets.
 */
#include "operations/adding/add_session.h"

#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/link_file.h"

AddSession addSession;

namespace {

void Start(int mode, std::vector<document*> docs) {
    ResetAddSession();
    addSession.mode = mode;
    addSession.editedDocuments = std::move(docs);
}

}  // namespace

void ResetAddSession() {
    addSession.okForAll = false;
    addSession.formApplied = false;
    addSession.provisional = false;
    addSession.linkedStoredFile.clear();
    addSession.batchIndex = 0;
    addSession.batchTotal = 0;
    addSession.currentDocument = nullptr;
    addSession.editedDocuments.clear();
    addSession.zipQueue.clear();
}

void StartAddBatch(int count) {
    // batchTotal is set after Start because Start's reset clears it. A count of 0 or 1 makes the
    // first NextAddFile end the batch: index 1 is not below 0 or 1.
    Start(1, {});
    addSession.batchTotal = count;
}

void StartEditDocument(document* doc) { Start(0, {doc}); }

void StartNewSlot() { Start(0, {}); }

void StartChangeIndex(const std::vector<document*>& docs) { Start(4, docs); }

void StartChangeType(const std::vector<document*>& docs) { Start(5, docs); }

void CancelAddSession() {
    // Only a provisional document is removed here; a confirmed one stays in the project.
    if (addSession.provisional && addSession.currentDocument) {
        nuvRemoveDocument(addSession.currentDocument);
        if (!addSession.linkedStoredFile.empty()) TakeBackLinkedFile(addSession.linkedStoredFile);
    }
    ResetAddSession();
}

void TakeOutUnstoredDocument(document* doc) {
    nuvRemoveDocument(doc);
    if (doc == addSession.currentDocument) addSession.provisional = false;
}

void NextAddFile() {
    ++addSession.batchIndex;
    if (addSession.batchIndex < addSession.batchTotal) return;
    BuildZipBundle();
    ResetAddSession();
}

void ResetAddSessionState() { addSession = AddSession(); }
