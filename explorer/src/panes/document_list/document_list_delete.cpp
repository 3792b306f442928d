// Deleting the selected documents from the project.
#include <cstdio>

#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "frame/main_frame.h"
#include "panes/metadata_panel.h"
#include "nuvcore/nuvcore.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "platform/file_system.h"
#include "frame/private_messages.h"
#include "framework/prompts.h"
#include "operations/store_write.h"

void CRightView::OnDeleteDocuments() {
    if (fw::ShowMessageBox("Weet u zeker dat u de geselecteerde bestanden uit de NUV wilt verwijderen?",
                           MB_OKCANCEL, "Waarschuwing bij verwijderen") != IDOK) {
        return;
    }
    std::vector<document*> documents;
    GetSelectedDocuments(documents);
    for (document* doc : documents) {
        const char* storedFile = nuvGetDocumentPath(doc);
        nuvRemoveDocument(doc);
        // The stored file stays, emptied.
        if (std::FILE* file = platform::OpenFile(storedFile, "wb")) std::fclose(file);
    }
    FillList();
    SendToPane(pMetadataPanel, ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
    SendToPane(pMainFrame, ID_UPDATE_STATUS_COUNT);
    WriteStoreAndReport();
}

void CRightView::OnUpdateDeleteDocuments(CCmdUI* state) {
    state->Enable(m_list.GetSelectedCount() > 0);
}
