// Saving copies from the list: of the current folder's documents or of the selection,
// whichever the user acted on last.
#include "panes/document_list/document_list.h"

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

// Asking for a target and saving the copies come with the saving of copies.
void CRightView::SaveCurrentIndex() {}
void CRightView::SaveSelectedDocuments() {}
