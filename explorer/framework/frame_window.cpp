/*
 * Turns a resource id into a Qt main window with its menu bar and shortcut keys, then routes
 * commands and idle updates through the frame. Menu choices and shortcut keys post WM_COMMAND back
 * to the frame, whose OnCmdMsg tries the frame's own map before the application's. Command states
 * are asked for rather than pushed: a menu asks each item's update handler as it opens, and a 250
 * ms timer refreshes the toolbar and status bar. Views register through AddView and are tracked by
 * QPointer, so a view whose widget is gone drops out of Views and of the focus lookups.
 */
#include "framework/frame_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "framework/application.h"
#include "framework/document.h"
#include "framework/hidden_layout.h"
#include "framework/keys.h"
#include "framework/resources.h"
#include "framework/status_bar.h"
#include "framework/toolbar.h"
#include "framework/view.h"

namespace {

// The state of one menu item, asked when its menu opens.
class MenuCmdUI : public CCmdUI {
public:
    explicit MenuCmdUI(QAction* action) : m_action(action) {}
    void Enable(bool on) override {
        CCmdUI::Enable(on);
        m_action->setEnabled(on);
    }
    // An unchecked state also makes the action non-checkable, so a plain item shows no check box
    // at all.
    void SetCheck(int check) override {
        m_action->setCheckable(check != BST_UNCHECKED);
        m_action->setChecked(check != BST_UNCHECKED);
    }

private:
    QAction* m_action;
};

// The frame's shortcut keys take a key before the focused control sees it.
class AcceleratorFilter : public QObject {
public:
    AcceleratorFilter(CFrameWnd* frame, QWidget* window)
        : QObject(window), m_frame(frame), m_window(window) {}

    // Installed on the whole application, so it sees every key press; it keeps only those aimed at
    // widgets inside this frame's window, and lets keys through while a modal dialog or a popup is
    // active.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != m_window) return false;
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        return m_frame->TranslateAccelerator(key->key(), key->modifiers());
    }

private:
    CFrameWnd* m_frame;
    QWidget* m_window;
};

// A function-local static: an invalid (empty) size means no default has been set.
QSize& DefaultFrameSize() {
    static QSize size;
    return size;
}

}  // namespace

void CFrameWnd::SetDefaultFrameSize(QSize size) {
    DefaultFrameSize() = size;
}

CFrameWnd::CFrameWnd() {
    MapCommand(ID_VIEW_TOOLBAR, [this] {
        if (CToolBar* bar = GetToolBar()) ShowControlBar(bar, !bar->GetWidget()->isVisible());
    });
    // Uses isHidden rather than isVisible, so the check mark follows the bar's own state even
    // while the frame itself is not yet shown.
    MapUpdate(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) {
        CToolBar* bar = GetToolBar();
        ui->Enable(bar != nullptr);
        ui->SetCheck(bar && !bar->GetWidget()->isHidden() ? BST_CHECKED : BST_UNCHECKED);
    });
    MapCommand(ID_VIEW_STATUS_BAR, [this] {
        if (CStatusBar* bar = GetStatusBar()) ShowControlBar(bar, !bar->GetWidget()->isVisible());
    });
    MapUpdate(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
        CStatusBar* bar = GetStatusBar();
        ui->Enable(bar != nullptr);
        ui->SetCheck(bar && !bar->GetWidget()->isHidden() ? BST_CHECKED : BST_UNCHECKED);
    });
    MapCommand(ID_NEXT_PANE, [this] { ActivateNextPane(true); });
    MapCommand(ID_PREV_PANE, [this] { ActivateNextPane(false); });
}

QMainWindow* CFrameWnd::MainWindow() const {
    return static_cast<QMainWindow*>(GetWidget());
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context) {
    // The title is part 0 of the resource string; OnToolTipText takes part 1 of a command's
    // string.
    m_strTitle = fw::SubString(fw::LoadString(resourceId), 0);
    auto* window = new QMainWindow;
    // Qt must not delete the window on close; destruction goes through DestroyWindow, which ends
    // in PostNcDestroy deleting the frame.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (DefaultFrameSize().isValid()) {
        window->resize(DefaultFrameSize());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // For example, a work area of 1920 by 1040 gives a frame of 1440 by 780.
        window->resize(area.width() * 3 / 4, area.height() * 3 / 4);
    }
    AttachWidget(window);

    if (const MenuResource* menu = fw::FindMenu(resourceId)) {
        CMenu::Callbacks callbacks;
        // Menu commands are posted, not called, so a command may close this frame without the menu
        // code running on a destroyed window.
        callbacks.command = [this](UINT id) { PostMessage(WM_COMMAND, id); };
        callbacks.popup = [this](QMenu* popup) { OnMenuPopup(popup); };
        callbacks.hover = [this](UINT id) { ShowCommandPrompt(id); };
        callbacks.closed = [this] { ShowIdleMessage(); };
        m_menu.Build(window->menuBar(), *menu, callbacks);
    }
    if (fw::FindAccelerators(resourceId)) {
        m_accelerators = resourceId;
        // The filter is parented to the window, so it is removed when the window is destroyed.
        qApp->installEventFilter(new AcceleratorFilter(this, window));
    }

    if (OnCreate(context) == -1) {
        // DestroyWindow leads to PostNcDestroy, which deletes this frame, so nothing may touch
        // members after this.
        DestroyWindow();
        return FALSE;
    }
    // Parented to the window, the timer stops with it; each tick refreshes toolbar buttons and
    // lock-key indicators.
    m_idleTimer = new QTimer(window);
    m_idleTimer->setInterval(250);
    QObject::connect(m_idleTimer, &QTimer::timeout, window, [this] { UpdateCommandStates(); });
    m_idleTimer->start();
    OnUpdateFrameTitle();
    return TRUE;
}

int CFrameWnd::OnCreate(CCreateContext* context) {
    return OnCreateClient(context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext*) {
    return TRUE;
}

void CFrameWnd::EnableDocking(UINT) {
    // Every side of a main window takes toolbars; each toolbar says which sides it accepts.
}

void CFrameWnd::DockControlBar(CToolBar* bar) {
    if (!bar || !bar->ToolBar()) return;
    MainWindow()->addToolBar(Qt::TopToolBarArea, bar->ToolBar());
}

void CFrameWnd::ShowControlBar(CWnd* bar, bool show) {
    if (bar && bar->GetWidget()) bar->GetWidget()->setVisible(show);
}

CToolBar* CFrameWnd::GetToolBar() const {
    return dynamic_cast<CToolBar*>(GetDlgItem(AFX_IDW_TOOLBAR));
}

CStatusBar* CFrameWnd::GetStatusBar() const {
    return dynamic_cast<CStatusBar*>(GetDlgItem(AFX_IDW_STATUS_BAR));
}

void CFrameWnd::SetMessageText(const std::string& text) {
    if (CStatusBar* bar = GetStatusBar()) bar->SetPaneText(0, text);
}

void CFrameWnd::ShowCommandPrompt(UINT id) {
    CStatusBar* bar = GetStatusBar();
    if (!bar) return;
    if (id == 0) {
        bar->ShowIdleText();
    } else {
        bar->ShowPrompt(id);
    }
}

void CFrameWnd::ShowIdleMessage() {
    if (CStatusBar* bar = GetStatusBar()) bar->ShowIdleText();
}

BOOL CFrameWnd::OnToolTipText(UINT id, std::string& text) {
    text = id == 0 ? std::string() : fw::SubString(fw::LoadString(id), 1);
    return TRUE;
}

void CFrameWnd::AddView(CView* view) {
    // The QPointer turns null when the view's widget is destroyed, which is how Views skips dead
    // entries.
    m_views.push_back({view, QPointer<QWidget>(view->GetWidget())});
}

std::vector<CView*> CFrameWnd::Views() const {
    std::vector<CView*> views;
    for (const ViewEntry& entry : m_views) {
        if (entry.widget) views.push_back(entry.view);
    }
    return views;
}

CView* CFrameWnd::GetActiveView() const {
    std::vector<CView*> views = Views();
    QWidget* focus = QApplication::focusWidget();
    for (CView* view : views) {
        // A view counts as active if it has the focus itself or holds the focused widget somewhere
        // below it.
        if (focus && (focus == view->GetWidget() || view->GetWidget()->isAncestorOf(focus))) return view;
    }
    return views.empty() ? nullptr : views.front();
}

CDocument* CFrameWnd::GetActiveDocument() const {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, bool makeVisible) {
    // The views measure their panes in their initial update: the frame has its own size by
    // then, though it is not shown yet.
    fw::LayOutHiddenWindow(GetWidget());
    // An initial update may destroy the frame, hence the IsWindow check before touching it again.
    for (CView* view : Views()) view->SendMessage(WM_INITIALUPDATE);
    if (!IsWindow()) return;
    OnUpdateFrameTitle();
    if (makeVisible) ActivateFrame();
}

void CFrameWnd::OnUpdateFrameTitle() {
    if (!IsWindow()) return;
    CDocument* document = GetActiveDocument();
    std::string title = m_strTitle;
    // A document titled "Notes" in a frame titled "Explorer" gives "Notes - Explorer"; an empty
    // document title leaves the frame title alone.
    if (document && !document->GetTitle().empty()) title = document->GetTitle() + " - " + m_strTitle;
    SetWindowText(title);
}

void CFrameWnd::ActivateFrame() {
    QWidget* window = GetWidget();
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

// GetActiveView falls back to the first view, so with no focused view the search starts at index
// 0.
void CFrameWnd::ActivateNextPane(bool forward) {
    std::vector<CView*> views = Views();
    if (views.empty()) return;
    CView* active = GetActiveView();
    auto count = static_cast<int>(views.size());
    int index = 0;
    for (int i = 0; i < count; ++i) {
        if (views[static_cast<std::size_t>(i)] == active) index = i;
    }
    // Adding count - 1 steps backwards without going negative: with 3 views, forward from 2 gives
    // 0, backward from 0 gives 2.
    index = (index + (forward ? 1 : count - 1)) % count;
    views[static_cast<std::size_t>(index)]->SetFocus();
}

void CFrameWnd::OnMenuPopup(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        UINT id = CMenu::ItemId(action);
        // Items with id 0 and items that open a submenu get no update.
        if (id == 0 || action->menu()) continue;
        MenuCmdUI state(action);
        state.m_nID = id;
        state.DoUpdate(this, true);
    }
}

void CFrameWnd::UpdateCommandStates() {
    // Skipped while the frame is hidden, so the timer does no work before the frame is first
    // shown.
    if (!IsWindow() || !GetWidget()->isVisible()) return;
    if (CToolBar* bar = GetToolBar()) bar->UpdateButtons(this);
    if (CStatusBar* bar = GetStatusBar()) bar->UpdateIndicators();
}

const AccelEntry* CFrameWnd::FindAccelerator(int qtKey, Qt::KeyboardModifiers modifiers) const {
    const AccelResource* table = fw::FindAccelerators(m_accelerators);
    if (!table) return nullptr;
    UINT key = fw::VirtualKeyFromQt(qtKey);
    unsigned char flags = fw::AcceleratorFlagsFromQt(modifiers);
    for (const AccelEntry& entry : table->entries) {
        // Only the Shift, Ctrl and Alt bits are compared, and they must match exactly:
        // Ctrl+Shift+S does not find a Ctrl+S entry.
        if (entry.key == key && (entry.flags & (FSHIFT | FCONTROL | FALT)) == flags) return &entry;
    }
    return nullptr;
}

bool CFrameWnd::TranslateAccelerator(int qtKey, Qt::KeyboardModifiers modifiers) {
    const AccelEntry* entry = FindAccelerator(qtKey, modifiers);
    // A key whose command nothing handles goes on to the focused control. The command runs
    // from the event loop, as a menu's does, so that it may close the window the key came to.
    if (!entry || !OnCmdMsg(entry->command, CmdKind::Probe, nullptr)) return false;
    // A high word of 1 marks the WM_COMMAND as coming from a shortcut key rather than a menu.
    PostMessage(WM_COMMAND, MAKEWPARAM(entry->command, 1));
    return true;
}

bool CFrameWnd::IsShortcutKey(int qtKey, Qt::KeyboardModifiers modifiers) const {
    return FindAccelerator(qtKey, modifiers) != nullptr;
}

bool CFrameWnd::OnCmdMsg(UINT id, CmdKind kind, CCmdUI* ui) {
    // The frame's own map is tried first; only commands it leaves unhandled reach the application.
    if (CWnd::OnCmdMsg(id, kind, ui)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, kind, ui);
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // Closing the documents may already destroy the window; the QPointer shows whether it is still
    // alive.
    QPointer<QWidget> window(GetWidget());
    if (app && app->m_pMainWnd == this) app->CloseAllDocuments(false);
    if (window) DestroyWindow();  // still there: no document held it
}

void CFrameWnd::OnDropFiles(DropFiles* drop) {
    ActivateFrame();
    CWinApp* app = AfxGetApp();
    // Each dropped path is opened in turn; the drop is finished after all of them, even when there
    // is no application.
    for (UINT i = 0; app && i < drop->Count(); ++i) app->OpenDocumentFile(drop->Path(i).c_str());
    drop->Finish();
}
