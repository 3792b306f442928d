/*
 * Deletes documents in two counted steps, reported either to a progress display or to a dummy
 * callback. The first step unlinks the documents and notes their stored files; then refresh runs,
 * and the second step writes the store.
 */
#include "operations/document_delete.h"

#include <memory>
#include <optional>

#include "nuvcore/nuvcore.h"
#include "operations/delete_progress.h"
#include "operations/deleted_stored_files.h"
#include "operations/progress_host.h"
#include "operations/store_write.h"

void DeleteDocuments(const std::vector<document*>& documents,
                     const std::function<void()>& refresh) {
    std::unique_ptr<DualProgressCallback> display;
    if (documents.size() > static_cast<std::size_t>(kDeleteWithoutProgress)) {
        display = NewProgressDisplay();
    }
    DummyDualCallback none;
    IDualProgressCallBack& progress =
        display ? *display : static_cast<IDualProgressCallBack&>(none);
    // The running-progress scope lives until the function returns, so refresh's work falls inside
    // it too.
    std::optional<RunningProgressScope> running;
    if (display) running.emplace(display.get());

    // The lower bar counts the documents unlinked and the store written.
    DeleteProgress steps(progress, 2);
    steps.Begin("Verwijderen documenten");
    NUVKernel::RemoveDocuments(documents.data(), static_cast<int>(documents.size()));
    // NoteDeletedStoredFiles is given the same documents right after the kernel has unlinked them.
    NoteDeletedStoredFiles(documents);
    steps.End();
    if (refresh) refresh();
    steps.Begin("Wegschrijven NUV");
    // When the write fails, the function returns with the second step begun but not ended.
    if (!WriteStoreAndReport()) return;
    steps.End();
}
