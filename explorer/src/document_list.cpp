/*
 * Sets the document list's title and loads its view while a splash shows over the main frame; its
 * keys go to the shared pane-key handler.
 */
#include "document_list.h"

#include "document.h"
#include "main_frame.h"
#include "pane_keys.h"
#include "pane_pointers.h"
#include "splash_screen.h"

void* currentFolder = nullptr;

void CRightView::OnInitialUpdate() {
    if (CDocument* document = GetDocument()) document->SetTitle("NUV verkenner");
    SplashHolder splash(pMainFrame);
    LoadView(false);
}

void CRightView::LoadView(bool) {}

void CRightView::OnKeyDown(UINT key, UINT, UINT) {
    HandlePaneKey(key);
}
