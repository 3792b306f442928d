/*
 * Builds the main window and handles the frame's own messages. OnCreate makes the toolbar and the
 * status bar and loads the optional toolbar bitmaps. OnCreateClient builds the three splitters and
 * four panes, and only then publishes them in the global pane pointers and registers the frame as
 * progress host. WindowProc acts on the private messages and passes every message on to the base
 * frame. A close runs DestroyWindow, which writes the settings and closes the project files, and
 * then PostNcDestroy, which releases the project; m_closing and m_projectFilesClosed keep each of
 * these steps to a single run.
 */
#include "frame/main_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <memory>

#include "dialogs/progress_dlg.h"
#include "frame/add_batch.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "frame/view_settings.h"
#include "frame/view_state.h"
#include "framework/application.h"
#include "framework/document.h"
#include "framework/resources.h"
#include "framework/text_codec.h"
#include "operations/closing/session_close.h"
#include "operations/deleting/deleted_stored_files.h"
#include "operations/folders/folder_answers.h"
#include "operations/name_left.h"
#include "operations/opening/marker_file.h"
#include "operations/opening/optional_columns.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/open_project_required.h"
#include "operations/project/project_state.h"
#include "operations/project_files.h"
#include "operations/storing/store_write.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/path.h"
#include "res/resource.h"

namespace {

// The images of the dialogs' toolbars that dialogToolbarBitmap points at.
std::unique_ptr<CBitmap> dialogToolbarImages;

}  // namespace

// Points into dialogToolbarImages, which owns the bitmap; it is null while no bitmap is loaded.
CBitmap* dialogToolbarBitmap = nullptr;

void ResetMainFrameState() {
    // The pointer is cleared before the bitmap it points at is freed, so it never refers to a
    // freed bitmap.
    dialogToolbarBitmap = nullptr;
    dialogToolbarImages.reset();
}

namespace {

// A bitmap file of the working directory; null when the file is missing or holds no bitmap.
std::unique_ptr<CBitmap> LoadBitmapFile(const char* name) {
    // A missing file gives null without any load attempt.
    if (!MarkerPresent(name)) return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadFromFile(name)) return nullptr;
    return bitmap;
}

// A linear search over the first count entries; -1 when the message is not among them. A message
// equal to table[3] gives 3.
int IndexOf(const UINT* table, int count, UINT message) {
    for (int i = 0; i < count; ++i) {
        if (table[i] == message) return i;
    }
    return -1;
}

// The one-character tooltip texts that stand for a description of the project's types.
std::string SubstitutedToolTip(const std::string& text) {
    // Only single characters map. "1" gives the base index type, "2" to "9" give sub-index types 0
    // to 7, and "A" to "I" give document types 0 to 8; "C", for example, gives
    // DocumentTypeDescription(2). Any other text passes unchanged.
    if (text.size() != 1) return text;
    char c = text[0];
    if (c == '1') return kernel::BaseIndexTypeDescription();
    if (c >= '2' && c <= '9') return kernel::SubIndexTypeDescription(c - '2');
    if (c >= 'A' && c <= 'I') return kernel::DocumentTypeDescription(c - 'A');
    return text;
}

// The tooltip buffer holds 80 characters with the terminator.
std::string CutToToolTipBuffer(const std::string& text) {
    // The length is counted in decoded characters, not ANSI bytes. A longer text is cut to its
    // first 79 characters and encoded back, which leaves room for the terminator.
    QString shown = fw::FromAnsi(text);
    if (shown.size() <= 79) return text;
    return fw::ToAnsi(shown.left(79));
}

// Column at of the main splitter as a splitter of two rows, the Top pane above the Bottom
// pane. When a pane cannot be made, the main splitter goes with everything in it.
template <typename Top, typename Bottom>
bool CreatePaneColumn(CSplitterWnd& main, CSplitterWnd& column, int at, QSize size,
                      CCreateContext* context) {
    // The column becomes the child in row 0 at column at of the main splitter, so 0 is the left
    // column and 1 the right one.
    if (!column.CreateStatic(&main, 2, 1, WS_CHILD | WS_VISIBLE, main.IdFromRowCol(0, at))) {
        return false;
    }
    if (column.CreateView<Top>(0, 0, size, context) &&
        column.CreateView<Bottom>(1, 0, size, context)) {
        return true;
    }
    // Destroying the main splitter also removes this column and any pane already made in it; the
    // caller then fails client creation.
    main.DestroyWindow();
    return false;
}

}  // namespace

std::string FrameToolTipText(UINT id) {
    if (id == 0) return std::string();
    std::string text = fw::SubString(fw::LoadString(id), 1);
    return CutToToolTipBuffer(SubstitutedToolTip(text));
}

// The idle progress is owned by the frame and deleted in the destructor; CurrentProgress falls
// back to it whenever no running progress is set. Commands are mapped here, before any window
// exists.
CMainFrame::CMainFrame() : m_idleProgress(new DummyDualCallback) {
    MapCommands();
}

CMainFrame::~CMainFrame() {
    // The progress host is cleared only when this frame is the one published in pMainFrame.
    if (pMainFrame == this) SetProgressHost(nullptr);
    delete m_idleProgress;
}

IDualProgressCallBack* CMainFrame::CurrentProgress() const {
    return m_runningProgress ? m_runningProgress : m_idleProgress;
}

std::unique_ptr<ProgressWindow> CMainFrame::NewProgressWindow() {
    return std::make_unique<ProgressDlg>(nullptr);
}

int CMainFrame::OnCreate(CCreateContext* context) {
    // Any step that fails returns -1, and the frame is not created.
    if (CFrameWnd::OnCreate(context) == -1) return -1;
    if (!m_wndToolBar.CreateEx(this, AFX_IDW_TOOLBAR) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        return -1;
    }
    // When toolbarFrame.bmp is absent or unreadable, the frame toolbar keeps its resource images;
    // the dialog bitmap is kept alive by dialogToolbarImages while dialogToolbarBitmap points at
    // it.
    if (auto images = LoadBitmapFile("toolbarFrame.bmp")) m_wndToolBar.SetBitmap(*images);
    dialogToolbarImages = LoadBitmapFile("toolbarDialog.bmp");
    dialogToolbarBitmap = dialogToolbarImages.get();
    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators({ID_SEPARATOR, ID_INDICATOR_COUNT, ID_INDICATOR_CAPS,
                                       ID_INDICATOR_NUM, ID_INDICATOR_SCRL})) {
        return -1;
    }
    // Docking is enabled on the bar and on the frame before DockControlBar, which needs both.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
    DockControlBar(&m_wndToolBar);
    return 0;
}

BOOL CMainFrame::OnCreateClient(CCreateContext* context) {
    QRect client = GetClientRect();
    // Every pane starts at half the client width and height. The calls below then set ideal sizes
    // with a minimum of 0: 100 for the left column, 100 for the button panel and 150 for the
    // document list.
    QSize half(client.width() / 2, client.height() / 2);
    if (!m_wndSplitter.CreateStatic(this, 1, 2)) return FALSE;
    if (!CreatePaneColumn<CTst005, CLeftView>(m_wndSplitter, m_wndLeftSplitter, 0, half, context)) {
        return FALSE;
    }
    m_wndSplitter.SetColumnInfo(0, 100, 0);
    m_wndLeftSplitter.SetRowInfo(0, 100, 0);
    if (!CreatePaneColumn<CRightView, CRightBView>(m_wndSplitter, m_wndRightSplitter, 1, half,
                                                   context)) {
        return FALSE;
    }
    m_wndRightSplitter.SetRowInfo(0, 150, 0);

    // The pane pointers and the progress host are set only after all four panes exist, so a
    // failure above leaves them unset.
    pMainFrame = this;
    SetProgressHost(this);
    pMainSplitter = &m_wndSplitter;
    pLeftSplitter = &m_wndLeftSplitter;
    pRightSplitter = &m_wndRightSplitter;
    pButtonPanel = static_cast<CTst005*>(m_wndLeftSplitter.GetPane(0, 0));
    pFolderTree = static_cast<CLeftView*>(m_wndLeftSplitter.GetPane(1, 0));
    pDocumentList = static_cast<CRightView*>(m_wndRightSplitter.GetPane(0, 0));
    pMetadataPanel = static_cast<CRightBView*>(m_wndRightSplitter.GetPane(1, 0));
    // The tree is told only after every pane pointer is in place.
    pFolderTree->SendMessage(ID_PANES_CREATED);
    return TRUE;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message is first looked up among the 7 index-type messages, the 11 document-type
    // messages and the optional columns. A message equal to kIndexTypeMessages[2] selects level 2,
    // which is sub-index type 1.
    int indexLevel = IndexOf(kIndexTypeMessages, 7, message);
    int documentType = IndexOf(kDocumentTypeMessages, 11, message);
    const OptionalColumn* column = OptionalColumnOfMessage(message);
    if (message == WM_ACTIVATE) {
        // Each activation refreshes the lock and, while a session is open, checks the lock file's
        // name.
        kernel::TouchLock();
        if (kernel::SessionOpen()) {
            TellIfNameLeft(platform::NativePath(kernel::StorePath() + kLockFileSuffix));
        }
    } else if (indexLevel >= 0) {
        SelectIndexType(indexLevel);
    } else if (documentType >= 0) {
        ToggleDocumentType(documentType);
    } else if (column) {
        ToggleColumn(*column);
    } else if (message == ID_VIEW_ADD_BUTTONS) {
        if (IsAdministrator()) ToggleInsertButtons();
    } else if (message == ID_FILTER) {
        RunFilter();
    } else if (message == ID_UPDATE_CONTENT) {
        UpdateStatusCount();
        // Menus are trimmed on the first ID_UPDATE_CONTENT only. A second trim would delete by
        // position again and remove a different menu.
        if (!menusTrimmed) {
            TrimCommandsByRole();
            menusTrimmed = true;
        }
    } else if (message == ID_PINNING) {
        ShowPinState();
    } else if (message == ID_UPDATE_STATUS_COUNT) {
        UpdateStatusCount();
    }
    // Messages handled above still reach the base frame.
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainFrame::SelectIndexType(int n) {
    // currentFolder is cleared even during a switch already in course; switchingIndexType keeps
    // the pane messages below from re-entering the switch.
    currentFolder = nullptr;
    if (switchingIndexType) return;
    switchingIndexType = true;
    auto level = static_cast<WPARAM>(n);
    // The tree is filled for the new level and collapsed before the list and the metadata panel
    // follow.
    pFolderTree->SendMessage(ID_MENU_INDICES, level);
    pFolderTree->SendMessage(ID_COLLAPSE_ALL, level);
    pDocumentList->SendMessage(ID_MENU_INDICES, level);
    pMetadataPanel->SendMessage(ID_MENU_INDICES, level);
    switchingIndexType = false;
}

void CMainFrame::FollowRefilledTree() {
    currentFolder = nullptr;
    if (pButtonPanel) pButtonPanel->ShowIndexLevel(currentIndexType);
}

void CMainFrame::ToggleDocumentType(int n) {
    kernel::ToggleDocumentTypeShown(n);
    // The scope lasts across all four pane messages.
    const FolderAnswers::Scope panes(FolderAnswers::Need::Documents);
    pDocumentList->SendMessage(ID_UPDATE_COLUMNS);
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
    pMetadataPanel->SendMessage(ID_UPDATE_CONTENT);
    pFolderTree->SendMessage(ID_UPDATE_FOLDERS);
}

void CMainFrame::UpdateStatusCount() {
    char text[64];
    // 64 bytes hold the prefix and any int, and snprintf cuts the text rather than overrunning the
    // buffer.
    std::snprintf(text, sizeof text, "Documenten: %d", kernel::VisibleDocumentCount());
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_COUNT), text);
}

void CMainFrame::TrimCommandsByRole() {
    CMenu* menu = GetMenu();
    // Non-administrators lose the editing buttons and menu items and then the menu at position 1.
    // Administrators who are not super administrators lose only the two folder-creation items.
    if (!IsAdministrator()) {
        for (UINT id : {ID_ADD_DOCUMENTS, ID_ADD_SLOT, ID_DELETE_DOCUMENTS, ID_NEW_FOLDER,
                        ID_NEW_SUBFOLDER}) {
            m_wndToolBar.SetButtonState(id, TBSTATE_HIDDEN);
        }
        for (UINT id : {ID_CHANGE_INDEX, ID_CHANGE_TYPE, ID_ADD_DOCUMENTS, ID_ADD_SLOT,
                        ID_DELETE_DOCUMENTS, ID_NEW_FOLDER, ID_NEW_SUBFOLDER}) {
            menu->DeleteMenu(id, MF_BYCOMMAND);
        }
        menu->DeleteMenu(1, MF_BYPOSITION);
    } else if (!IsSuperAdministrator()) {
        menu->DeleteMenu(ID_NEW_FOLDER, MF_BYCOMMAND);
        menu->DeleteMenu(ID_NEW_SUBFOLDER, MF_BYCOMMAND);
    }
    DrawMenuBar();
}

void CMainFrame::ShowPinState() {
    // The pin button is checked and enabled while pinSelection is set, and only enabled otherwise.
    m_wndToolBar.SetButtonState(ID_PIN_SELECTION,
                                pinSelection ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
}

void CMainFrame::OnDropFiles(DropFiles* drop) {
    // Queued while a modal dialog ran, a drop would start a batch inside the one in course.
    if (!IsAdministrator() || QApplication::activeModalWidget() || !RequireOpenProject() ||
        !RequireProjectReadWhole(kNothingAdded) || !RequireStoredFilesWritable(kNothingAdded)) {
        // Every refusal still finishes the drop.
        drop->Finish();
        return;
    }
    CWinApp* app = AfxGetApp();
    {
        // The batch lives only inside this block, so its progress display and running-progress
        // scope are gone before the panes are told.
        AddBatch batch(this, static_cast<int>(drop->Count()));
        ActivateFrame();
        // With no application object nothing is opened. A cancel stops the loop at the next file.
        for (UINT i = 0; app && i < drop->Count(); ++i) {
            if (batch.Cancelled()) break;
            // The document keeps its path and title, and the recent-file list gets no path.
            app->OpenDocumentFile(drop->Path(i).c_str(), false);
        }
        batch.Finish();
        drop->Finish();
    }
    SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
    UpdateStatusCount();
}

BOOL CMainFrame::OnToolTipText(UINT id, std::string& text) {
    text = FrameToolTipText(id);
    return TRUE;
}

BOOL CMainFrame::DestroyWindow() {
    // A close asked for while the store write's message is shown waits for this one.
    if (!IsWindow() || m_closing) return FALSE;
    m_closing = true;
    // Settings are written only once a project open has set settingsPath.
    if (!settingsPath.empty()) WriteViewSettings();
    // Told while the window is up: once it is gone the event loop ends, and no message box
    // shows any more.
    CloseProjectFiles();
    return CFrameWnd::DestroyWindow();
}

void CMainFrame::PostNcDestroy() {
    // Runs CloseProjectFiles again, which does nothing after DestroyWindow has run it, and then
    // ends the run.
    ReleaseProject();
    CFrameWnd::PostNcDestroy();
}

void CMainFrame::CloseProjectFiles() {
    // Whether reached from DestroyWindow, PostNcDestroy or ExitAtOnce, CloseProject runs at most
    // once.
    if (m_projectFilesClosed) return;
    m_projectFilesClosed = true;
    CloseProject();
}

void CMainFrame::ReleaseProject() {
    CloseProjectFiles();
    EndProjectRun();
}
