/*
 * Defines the shared splitter and pane pointers, null until the panes are built, and resets all of
 * them, along with the progress host, in one call.
 */
#include "frame/pane_pointers.h"

#include "operations/progress/progress_host.h"

CMainFrame* pMainFrame = nullptr;
CSplitterWnd* pMainSplitter = nullptr;
CSplitterWnd* pLeftSplitter = nullptr;
CSplitterWnd* pRightSplitter = nullptr;
CTst005* pButtonPanel = nullptr;
CLeftView* pFolderTree = nullptr;
CRightView* pDocumentList = nullptr;
CRightBView* pMetadataPanel = nullptr;

void ResetPanePointers() {
    pMainFrame = nullptr;
    // The progress host is cleared together with the frame pointer.
    SetProgressHost(nullptr);
    pMainSplitter = pLeftSplitter = pRightSplitter = nullptr;
    pButtonPanel = nullptr;
    pFolderTree = nullptr;
    pDocumentList = nullptr;
    pMetadataPanel = nullptr;
}
