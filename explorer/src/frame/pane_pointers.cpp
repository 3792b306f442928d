#include "frame/pane_pointers.h"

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
    pMainSplitter = pLeftSplitter = pRightSplitter = nullptr;
    pButtonPanel = nullptr;
    pFolderTree = nullptr;
    pDocumentList = nullptr;
    pMetadataPanel = nullptr;
}
