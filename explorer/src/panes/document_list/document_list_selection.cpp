// The document selection of the list, as the other panes read it.
#include "panes/document_list/document_list.h"

#include "panes/folder_tree/folder_tree.h"
#include "frame/main_frame.h"
#include "panes/metadata_panel.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"

// Appends the row's document only while fewer than 99 are held. Either way it marks the selection
// as acted on last, so saving prefers it.
void CRightView::AddToSelection(int row) {
    if (selectedCount < kMaxSelectedDocuments) selectedDocuments[selectedCount++] = RowDocument(row);
    saveFocus = 2;
}

void CRightView::UpdateSelection() {
    selectedCount = 0;
    for (int row = 0; row < m_list.GetItemCount() && selectedCount < kMaxSelectedDocuments; ++row) {
        if (m_list.GetItemState(row, LVIS_SELECTED)) AddToSelection(row);
    }
    // The null after the last document ends the walks that other panes make over
    // selectedDocuments.
    selectedDocuments[selectedCount] = nullptr;
    saveFocus = 2;
    SendToPane(pFolderTree, ID_SHOW_SELECTED_IN_TREE);
    SendToPane(pMetadataPanel, ID_SELECTION_CHANGED);
    // The main frame hears of the change only while the selection is not pinned.
    if (!pinSelection) SendToPane(pMainFrame, ID_PINNING);
}

// Appends to out without clearing it and with no limit of 99. The answer counts everything in out,
// including earlier entries.
int CRightView::GetSelectedDocuments(std::vector<document*>& out) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row, LVIS_SELECTED)) out.push_back(RowDocument(row));
    }
    return static_cast<int>(out.size());
}
