/*
 * Deletes documents in two progress steps: first unlinking them from the project with a count of
 * the documents done, then writing the store. The stored files are noted between the two steps, so
 * they are in the record before the store is written without their documents.
 */
#include "operations/deleting/document_delete.h"

#include "nuvcore/nuvcore.h"
#include "operations/deleting/deleted_stored_files.h"
#include "operations/progress/progress_host.h"
#include "operations/progress/step_progress.h"
#include "operations/storing/store_write.h"

namespace {

// The documents unlinked so far, shown in the step.
class UnlinkCount final : public ICountCallBack {
public:
    explicit UnlinkCount(StepProgress& steps) : m_steps(steps) {}
    // Passes each count from RemoveDocuments straight on to the current step.
    void Counted(std::uint64_t done, std::uint64_t total) override { m_steps.Done(done, total); }

private:
    StepProgress& m_steps;
};

}  // namespace

void DeleteDocuments(const std::vector<document*>& documents,
                     const std::function<void()>& refresh) {
    // A display is shown only for more than kDeleteWithoutProgress documents.
    WorkProgress shown(documents.size() > static_cast<std::size_t>(kDeleteWithoutProgress));
    // The lower bar counts the documents unlinked and the store written.
    StepProgress steps(shown.Progress(), 2);
    steps.Begin("Verwijderen documenten");
    const int count = static_cast<int>(documents.size());
    UnlinkCount unlinked(steps);
    NUVKernel::RemoveDocuments(documents.data(), count, &unlinked);
    NoteDeletedStoredFiles(documents);
    steps.End();
    // The view is refreshed after unlinking, before the slower store write.
    if (refresh) refresh();
    steps.Begin("Wegschrijven NUV");
    // When the write fails, the function returns here and the second step gets no End.
    if (!WriteStoreAndReport()) return;
    steps.End();
}
