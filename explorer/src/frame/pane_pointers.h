#pragma once
// The main frame's splitters and panes, set once when the panes have been built; every pane
// and dialog reaches the others through them.
class CMainFrame;
class CSplitterWnd;
class CTst005;
class CLeftView;
class CRightView;
class CRightBView;

extern CMainFrame* pMainFrame;
extern CSplitterWnd* pMainSplitter;
extern CSplitterWnd* pLeftSplitter;
extern CSplitterWnd* pRightSplitter;
extern CTst005* pButtonPanel;      // upper left
extern CLeftView* pFolderTree;     // lower left
extern CRightView* pDocumentList;  // upper right
extern CRightBView* pMetadataPanel;  // lower right

// All null, as before the panes are built.
void ResetPanePointers();
