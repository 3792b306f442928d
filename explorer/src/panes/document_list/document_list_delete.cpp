// Deleting the selected documents from the project.
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "framework/prompts.h"
#include "operations/deleting/document_delete.h"
#include "operations/progress/progress_host.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"

void CRightView::OnDeleteDocuments() {
    // Anything but OK, closing the box included, leaves the documents untouched.
    if (fw::ShowMessageBox("Weet u zeker dat u de geselecteerde bestanden uit de NUV wilt verwijderen?",
                           MB_OKCANCEL, "Waarschuwing bij verwijderen") != IDOK) {
        return;
    }
    std::vector<document*> documents;
    GetSelectedDocuments(documents);
    // The refresh of the list, the metadata panel, the tree and the status count is handed to
    // DeleteDocuments as a callback, which pumps CurrentProgress between the panes.
    DeleteDocuments(documents, [this] {
        // Each pane of a large project takes a moment: the windows are painted in between.
        IDualProgressCallBack& progress = CurrentProgress();
        FillList();
        progress.Pump();
        SendToPane(pMetadataPanel, ID_UPDATE_CONTENT);
        SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
        progress.Pump();
        SendToPane(pMainFrame, ID_UPDATE_STATUS_COUNT);
    });
}

void CRightView::OnUpdateDeleteDocuments(CCmdUI* state) {
    // The menu item is enabled only while at least one row is selected.
    state->Enable(m_list.GetSelectedCount() > 0);
}
