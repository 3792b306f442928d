// Filling the document list with the documents of the current folder.
#include "panes/document_list/document_list.h"

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_answers.h"
#include "operations/kernel_text.h"

void CRightView::FillList() {
    m_list.DeleteAllItems();
    m_list.SetRedraw(false);

    // The kernel counts a folder's documents from the newest; each is put above the ones
    // before it, so the top row shows the oldest.
    rowCount = currentFolder
                   ? FolderAnswers::Documents(currentFolder, listDocuments, kMaxListedDocuments)
                   : 0;
    for (int i = 0; i < rowCount; ++i) {
        rowOrder[i] = rowCount - 1 - i;
        InsertDocumentRow(listDocuments[i]);
    }

    // The selection keeps the documents that are still listed, in their order.
    int kept = 0;
    for (int s = 0; s < kMaxSelectedDocuments && selectedDocuments[s]; ++s) {
        const int row = RowOf(selectedDocuments[s]);
        if (row < 0) continue;
        m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        selectedDocuments[kept++] = selectedDocuments[s];
    }
    selectedDocuments[kept] = nullptr;
    selectedCount = kept;

    m_list.SetRedraw(true);
    if (!pinSelection) SendToPane(pMainFrame, ID_PINNING);
}

void CRightView::InsertDocumentRow(document* doc) {
    const char* fileName = nuvGetDocumentFileName(doc);
    const int image = !fileName || !*fileName
                          ? lockIconIndex
                          : shellList.GetIconIndex("." + Text(nuvGetDocumentFileExtension(doc)));
    m_list.InsertItem(0, Text(nuvGetDocumentUniqueId(doc)), image);
    int column = 1;
    for (auto text : m_optionalTexts) m_list.SetItemText(0, column++, Text(text(doc)));
    for (int k = 0; k < elementColumnCount; ++k) {
        m_list.SetItemText(0, fixedColumnCount + k,
                           Text(nuvGetDocumentSimpleElement(doc, elementColumnTypes[k])));
    }
}
