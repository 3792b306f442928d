#include "frame/pane_pointers.h"

CMainFrame* pMainFrame = nullptr;
CSplitterWnd* pMainSplitter = nullptr;
CSplitterWnd* pLeftSplitter = nullptr;
CSplitterWnd* pRightSplitter = nullptr;
CTst005* pButtonPanel = nullptr;
CLeftView* pFolderTree = nullptr;
CRightView* pDocumentList = nullptr;
CRightBView* pMetadataPanel = nullptr;
