#pragma once
// The explorer's main window: four panes in three splitters, the toolbar, the status bar, the
// private messages addressed to the frame, and the close sequence that saves an
// administrator's store and removes the session backup and the lock.
#include <string>

#include "framework/bitmap.h"
#include "framework/frame_window.h"
#include "framework/splitter.h"
#include "framework/status_bar.h"
#include "framework/toolbar.h"
#include "operations/progress/progress_host.h"

struct OptionalColumn;

// The bitmap of "toolbarDialog.bmp" in the working directory, or null.
extern CBitmap* dialogToolbarBitmap;
// No dialog toolbar bitmap, as at the start of the program.
void ResetMainFrameState();

class CMainFrame : public CFrameWnd, public IProgressHost {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Shows index level n everywhere: 0 the base index type, k the sub-index type k - 1.
    virtual void SelectIndexType(int n);
    // After the tree was filled anew with no folder chosen: the radio buttons show the level
    // the tree shows, and no folder is current, so that the list shows none when told next.
    void FollowRefilledTree();
    // Shows or hides the documents of the document type at position n.
    virtual void ToggleDocumentType(int n);
    // Pane 174 shows "Documenten: %d" with the number of documents that pass the filters.
    void UpdateStatusCount();
    // The running progress when one is set, else the idle one.
    IDualProgressCallBack* CurrentProgress() const;
    void SetRunningProgress(IDualProgressCallBack* progress) override {
        m_runningProgress = progress;
    }
    IDualProgressCallBack* RunningProgress() const override { return m_runningProgress; }
    // A progress dialog of its own; it belongs to the main window.
    std::unique_ptr<ProgressWindow> NewProgressWindow() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Writes the view-settings file when the project open has set its path and an
    // administrator's store, telling a failed write, then destroys the window and its panes.
    BOOL DestroyWindow() override;
    BOOL OnToolTipText(UINT id, std::string& text) override;

    CToolBar& ToolBar() { return m_wndToolBar; }
    CStatusBar& StatusBar() { return m_wndStatusBar; }

protected:
    int OnCreate(CCreateContext* context) override;
    BOOL OnCreateClient(CCreateContext* context) override;
    // Dropped files are opened, and so added, one batch per drop, for administrators only and
    // never while a modal dialog runs; without an open project the user is told so.
    void OnDropFiles(DropFiles* drop) override;
    // The lock goes (ReleaseProject); then the frame.
    void PostNcDestroy() override;

private:
    // The commands of the menu, the toolbar and the shortcut keys.
    void MapCommands();
    void TrimCommandsByRole();
    // Files chosen in a file dialog added one by one; the panes refreshed even when none was.
    void AddDocuments();
    // A document without a file, made in the metadata form.
    void AddSlot();
    void ToggleInsertButtons();
    void RunFilter();
    void ToggleColumn(const OptionalColumn& column);
    void SetAllColumns(bool shown);
    void ShowPinState();
    void ExitAtOnce();
    // Once, while the window is up: the close's store write for an administrator (a store that
    // cannot be written is told and keeps the session backup, so that the next start offers the
    // session back), then the session's files (CloseSessionFiles).
    void CloseProjectFiles();
    // Ends the project for this run: CloseProjectFiles when it did not run yet, then the lock
    // file is removed.
    void ReleaseProject();
    // Folders added and deleted as a chosen text file lists them.
    void ImportFolders();
    // "Export NUV": a new project folder with the documents that pass the filters.
    void ExportProject();
    // The documents of a chosen project folder copied into this project.
    void MergeProject();

    CSplitterWnd m_wndSplitter;
    CSplitterWnd m_wndLeftSplitter;
    CSplitterWnd m_wndRightSplitter;
    IDualProgressCallBack* m_runningProgress = nullptr;
    DummyDualCallback* m_idleProgress;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    bool m_closing = false;
    bool m_projectFilesClosed = false;
};

// The tooltip of a control id: the part of its string after the first '\n', with the
// one-character texts "1" to "9" and "A" to "I" replaced by the descriptions of the index
// levels and the document types, at most 79 characters.
std::string FrameToolTipText(UINT id);
