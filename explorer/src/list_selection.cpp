// The document selection of the list, as the other panes read it.
#include "document_list.h"

#include "folder_tree.h"
#include "main_frame.h"
#include "metadata_panel.h"
#include "pane_pointers.h"
#include "pane_send.h"
#include "private_messages.h"
#include "view_state.h"

void CRightView::AddToSelection(int row) {
    // A document past kMaxSelectedDocuments is not kept, but saveFocus is still set.
    if (selectedCount < kMaxSelectedDocuments) selectedDocuments[selectedCount++] = RowDocument(row);
    saveFocus = 2;
}

void CRightView::UpdateSelection() {
    // The selection is rebuilt in row order from the list's selected rows, and the loop stops once
    // kMaxSelectedDocuments are held.
    selectedCount = 0;
    for (int row = 0; row < m_list.GetItemCount() && selectedCount < kMaxSelectedDocuments; ++row) {
        if (m_list.GetItemState(row, LVIS_SELECTED)) AddToSelection(row);
    }
    // The null after the last entry needs the slot at index kMaxSelectedDocuments when the
    // selection is full.
    selectedDocuments[selectedCount] = nullptr;
    saveFocus = 2;
    // The other panes are told only after the array is complete; the frame gets ID_PINNING only
    // while the selection is not pinned.
    SendToPane(pFolderTree, ID_SHOW_SELECTED_IN_TREE);
    SendToPane(pMetadataPanel, ID_SELECTION_CHANGED);
    if (!pinSelection) SendToPane(pMainFrame, ID_PINNING);
}

// Unlike UpdateSelection, this has no cap and leaves selectedDocuments as it is; it adds to out,
// so the count includes what out already held.
int CRightView::GetSelectedDocuments(std::vector<document*>& out) {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row, LVIS_SELECTED)) out.push_back(RowDocument(row));
    }
    return static_cast<int>(out.size());
}
