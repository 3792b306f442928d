// Merging another project into the open one: the folder chosen, the two trees compared, the
// documents copied under a progress display, and the panes told.
#include "dialogs/progress_dlg.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "operations/merging/administrator_only.h"
#include "operations/merging/project_merge.h"
#include "operations/opening/browse_folder.h"
#include "operations/progress/progress_host.h"
#include "operations/project/open_project_required.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"

void CMainFrame::MergeProject() {
    // The checks run left to right and stop at the first one that fails, so no folder is asked for
    // unless all of them pass.
    if (!AdministratorOnly() || !RequireOpenProject() || !ownSession ||
        !RequireProjectReadWhole(kNothingMerged) || !RequireStoredFilesWritable(kNothingMerged)) {
        return;
    }
    const std::string folder = ChooseFolder("Locatie NUV welke gemerged moet worden");
    // An empty path ends the merge before any other project is opened.
    if (folder.empty()) return;
    ProjectMerge merge(folder);
    // Nothing is copied unless the other project opens and Fits holds.
    if (!merge.Open() || !merge.Fits()) return;
    {
        // The inner block ends the running-progress scope and destroys the dialog before any pane
        // is refreshed.
        DialogProgress progress(this);
        progress.SetDivisor(5);
        progress.SetStepFormat("%d%% gedaan", 0, 100);
        RunningProgressScope running(&progress);
        merge.CopyDocuments(progress);
    }
    // The frame is updated first, then the tree, which FollowRefilledTree follows, then the list
    // and the metadata panel; SendToPane skips a pane that is not built.
    SendMessage(ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_CONTENT);
    FollowRefilledTree();
    SendToPane(pDocumentList, ID_UPDATE_CONTENT);
    SendToPane(pMetadataPanel, ID_UPDATE_CONTENT);
}
