// Opening a document from the list by a double click.
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/copies/open_document_copy.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"

void CRightView::OnDblClick() {
    // The focused row, not the clicked point, picks the document; no focus or an out-of-range row
    // does nothing.
    document* doc = RowDocument(FocusedRow());
    if (!doc) return;
    if (!IsAdministrator()) {
        OpenDocumentCopy(doc);
        return;
    }
    // An administrator edits the metadata in the form, after which the list, the frame and the
    // tree are refreshed to show the edit.
    StartEditDocument(doc);
    RunMetadataForm();
    FillList();
    SendToPane(pMainFrame, ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
}
