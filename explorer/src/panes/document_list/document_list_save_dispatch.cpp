// Saving copies from the list: of the current folder's documents or of the selection,
// whichever the user acted on last.
#include "panes/document_list/document_list.h"

#include <vector>

#include "dialogs/save_progress_dlg.h"
#include "operations/saving/save_copies.h"
#include "operations/saving/save_job_state.h"
#include "operations/saving/save_targets.h"
#include "platform/path.h"

namespace {

// The job in the save window, then the one message about copies that failed and logs that
// could not be written.
void RunSaveJob(CWnd* owner, const std::function<void(SaveJob&)>& work) {
    std::vector<std::string> notSaved;
    std::vector<std::string> problems;
    CProgress window(
        [&](SaveJobBar& bar) {
            SaveJob job(bar);
            work(job);
            notSaved = job.NotSaved();
            problems = job.Problems();
        },
        owner);
    window.DoModal();
    ReportSaveJob(notSaved, problems);
}

}  // namespace

void CRightView::OnSaveDocuments() {
    const bool folder = currentFolder != nullptr;
    const bool selection = selectedDocuments[0] != nullptr;
    if (saveFocus == 1) {
        if (folder) {
            SaveCurrentIndex();
        } else if (selection) {
            SaveSelectedDocuments();
        }
    } else if (saveFocus == 2) {
        if (selection) {
            SaveSelectedDocuments();
        } else if (folder) {
            SaveCurrentIndex();
        }
    }
}

void CRightView::SaveCurrentIndex() {
    const std::string target = AskFolderTarget(currentFolder);
    if (target.empty()) return;
    saveMode = 'e';
    exportPath = target;
    void* folder = currentFolder;
    RunSaveJob(this, [folder, target](SaveJob& job) { job.SaveFolder(folder, target); });
}

void CRightView::SaveSelectedDocuments() {
    std::vector<document*> docs;
    GetSelectedDocuments(docs);
    // Rows taken down while the tree switches index level leave the selection as it was.
    if (docs.empty()) docs.assign(selectedDocuments, selectedDocuments + selectedCount);
    const std::string chosen = AskSelectionTarget(docs);
    if (chosen.empty()) return;
    saveMode = 'f';
    exportPath = chosen;
    selectionTargetFolder = platform::FolderOf(chosen, platform::PathForm::Native);
    RunSaveJob(this, [&docs, chosen](SaveJob& job) { job.SaveSelection(docs, chosen); });
}
