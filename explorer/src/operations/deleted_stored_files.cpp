/*
 * Keeps, for this run, a list of the stored files of deleted documents, and empties those that no
 * document of the session names. NoteDeletedStoredFiles appends to the list shared through
 * Deleted(). EmptyDeletedStoredFiles takes the list, clears it and empties the files, with a
 * progress display or without one.
 */
#include "operations/deleted_stored_files.h"

#include <memory>
#include <string>

#include "nuvcore/nuvcore.h"
#include "operations/delete_progress.h"
#include "operations/document_delete.h"
#include "operations/empty_stored_file.h"
#include "operations/progress_host.h"

namespace {

std::vector<LeftStoredFile>& Deleted() {
    // A function-local static, built on first use and shared by every function of this file.
    static std::vector<LeftStoredFile> deleted;
    return deleted;
}

bool HasFile(document* doc) {
    const char* name = nuvGetDocumentFileName(doc);
    // A null or empty file name marks a slot, which is skipped.
    return name && *name;
}

}  // namespace

void NoteDeletedStoredFiles(const std::vector<document*>& documents) {
    for (document* doc : documents) {
        if (HasFile(doc)) Deleted().push_back(LeftStoredFileOf(doc));
    }
}

void EmptyDeletedStoredFiles(IDualProgressCallBack& progress) {
    const std::vector<LeftStoredFile> files = UnlistedStoredFiles(Deleted());
    // The list is cleared before emptying, so files still named by the session are forgotten as
    // well and are not tried again.
    Deleted().clear();
    DeleteProgress steps(progress, 1);
    steps.Begin("Legen bestanden");
    const int total = static_cast<int>(files.size());
    EmptyStoredFiles(files,
                     [&](std::size_t emptied) { steps.Done(static_cast<int>(emptied), total); });
    steps.End();
}

void EmptyDeletedStoredFiles() {
    // Up to kDeleteWithoutProgress noted files run against a dummy callback, with nothing shown.
    if (Deleted().size() <= static_cast<std::size_t>(kDeleteWithoutProgress)) {
        DummyDualCallback none;
        EmptyDeletedStoredFiles(none);
        return;
    }
    const std::unique_ptr<DualProgressCallback> display = NewProgressDisplay();
    const RunningProgressScope running(display.get());
    EmptyDeletedStoredFiles(*display);
}

void ResetDeletedStoredFilesState() {
    Deleted().clear();
}
