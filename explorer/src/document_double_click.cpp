// Opening a document from the list by a double click.
#include "document_actions.h"
#include "document_list.h"
#include "folder_tree.h"
#include "main_frame.h"
#include "pane_pointers.h"
#include "pane_send.h"
#include "private_messages.h"
#include "project_state.h"

void CRightView::OnDblClick() {
    document* doc = RowDocument(FocusedRow());
    if (!doc) return;
    // Role 2 only opens a copy of the document. Other roles edit its metadata, after which the
    // list is refilled and the frame and the tree are told.
    if (userRole == 2) {
        OpenDocumentCopy(doc);
        return;
    }
    EditDocumentMetadata(doc);
    FillList();
    SendToPane(pMainFrame, ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
}
