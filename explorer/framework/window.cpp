/*
 * Binds each QWidget to a window object and runs that object's messages. A global map finds the
 * object from its widget, and the event filter that AttachWidget installs turns key, size,
 * activation, close and drop events into messages that pass through SendMessage, WindowProc and
 * OnWndMsg to the On handlers. PostMessage and drops are delivered later from the event loop and
 * skipped when the widget is gone by then. When the widget is destroyed, by DestroyWindow or with
 * its parent, the binding is cleared and PostNcDestroy runs last, which may delete the object. The
 * rest are helpers over the widget: geometry, child lookup by id, painting at once, visibility and
 * text.
 */
#include "framework/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "framework/application.h"
#include "framework/keys.h"
#include "framework/local_file_url.h"
#include "framework/text_codec.h"

namespace {

// One entry per bound widget, added by AttachWidget and removed when the widget is destroyed or
// the object is deleted.
QHash<const QObject*, CWnd*>& WindowMap() {
    static QHash<const QObject*, CWnd*> map;
    return map;
}

// One observer for the whole program; SetMessageObserver replaces it, and an empty one is never
// called.
CWnd::MessageObserver& Observer() {
    static CWnd::MessageObserver observer;
    return observer;
}

// A widget that leaves its painting to its window object.
class PaintWidget : public QWidget {
public:
    PaintWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}
    // Set by CreateEx to call the object's OnPaint; while it is empty, the widget paints nothing.
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (paint) paint(painter);
    }
};

std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // URLs that are not local files are skipped, so a drag of only remote URLs yields an empty
        // list and is not accepted.
        if (url.isLocalFile()) paths.push_back(fw::LocalFilePath(url));
    }
    return paths;
}

// While a modal dialog is up, the windows it blocks take no drop, as they take no input.
bool BlockedByModalDialog(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    // A modal window is not blocked by itself; with no modal window up, nothing is blocked.
    return modal && modal != widget->window();
}

// Passes over the user's input and the closes asked for, except those meant for one window.
class InputOnlyFor : public QObject {
public:
    explicit InputOnlyFor(QWidget* window) : m_window(window) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!event->isInputEvent() && event->type() != QEvent::Close &&
            event->type() != QEvent::ShortcutOverride && event->type() != QEvent::Shortcut) {
            return false;
        }
        // Answering true swallows the event, so input, closes and shortcuts meant for other
        // windows are discarded, not delayed.
        return !MeantFor(receiver);
    }

private:
    bool MeantFor(QObject* receiver) const {
        if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == m_window;
        if (auto* window = qobject_cast<QWindow*>(receiver))
            return window == m_window->windowHandle();
        // An object that is neither a widget nor a window gets none of these events.
        return false;
    }

    QWidget* m_window;
};

// A repeat count of 1 and the scan code, as key messages carry them.
LPARAM KeyParam(const QKeyEvent* key) {
    // Bits 0 to 15 hold the repeat count and bits 16 to 23 the low byte of the scan code: scan
    // code 0x1E gives 0x1E0001. OnWndMsg splits the value back at bit 16.
    return 1 | (static_cast<LPARAM>(key->nativeScanCode() & 0xFF) << 16);
}

// How long a window just shown may take to reach the screen.
constexpr int kExposeWaitMs = 2000;
const char* const kExposeGivenUp = "nuvExposeGivenUp";

// A window that has just been shown reaches the screen when the display server has mapped it
// (X11 does so some time after the request); what is painted before is lost. Waits for that,
// at most once per window for a display that never shows it.
void WaitUntilExposed(QWidget* window) {
    QWindow* handle = window->windowHandle();
    // Returns at once when the window is already on screen, has no native window, or an earlier
    // wait for it ran out.
    if (!handle || handle->isExposed() || window->property(kExposeGivenUp).toBool()) return;
    QElapsedTimer waited;
    waited.start();
    // Runs pending non-input events and sleeps in 5 ms steps, so a display that never maps the
    // window costs at most about two seconds.
    while (!handle->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!handle->isExposed()) QThread::msleep(5);
    }
    // Marks the window so the next paint does not wait again.
    if (!handle->isExposed()) window->setProperty(kExposeGivenUp, true);
}

// Paints the widget now, and its window first when it has just been shown, and hands the
// pixels to the display before the caller goes on.
void PaintOnScreen(QWidget* widget) {
    WaitUntilExposed(widget->window());
    widget->repaint();
    // Delivers what the repaint queued while keeping user input pending.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// Turns the widget's events into the messages of its window.
class WindowBridge : public QObject {
public:
    explicit WindowBridge(CWnd* owner) : m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Events of the bridge's other children reach the widget through its parent, not here.
        if (watched != m_owner->m_widget) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            UINT vk = fw::VirtualKeyFromQt(key->key());
            // Keys with no virtual key send nothing, and a key press that is a shortcut of the
            // enclosing top window is left to that window; its release is still sent.
            if (vk != 0 && !(event->type() == QEvent::KeyPress && IsTopShortcutKey(*key))) {
                m_owner->SendMessage(event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP,
                                     vk, KeyParam(key));
            }
            return false;  // the control's own key handling follows
        }
        case QEvent::Resize: {
            // The widget takes its new size first (a scrolled view places its viewport), so
            // that the window is measured at its new size when the message arrives.
            watched->event(event);
            QSize size = static_cast<QResizeEvent*>(event)->size();
            m_owner->SendMessage(WM_SIZE, SIZE_RESTORED,
                                 static_cast<LPARAM>((size.height() << 16) | (size.width() & 0xFFFF)));
            return true;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // Qt tells every widget of the window; the message goes to the window alone.
            if (m_owner->m_widget->isWindow()) {
                m_owner->SendMessage(WM_ACTIVATE, event->type() == QEvent::WindowActivate
                                                      ? WA_ACTIVE : WA_INACTIVE);
            }
            return false;
        case QEvent::Close:
            // Child widgets and dialogs close the Qt way; only other top-level windows turn the
            // close into a posted WM_CLOSE.
            if (!m_owner->m_widget->isWindow() || m_owner->m_widget->inherits("QDialog")) return false;
            // The window is destroyed from the event loop, never inside its own event.
            event->ignore();
            m_owner->PostMessage(WM_CLOSE);
            return true;
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (BlockedByModalDialog(m_owner->m_widget)) {
                drag->ignore();
            } else if (!LocalFiles(drag->mimeData()).empty()) {
                drag->acceptProposedAction();
            }
            // Always handled here; a drag without local files is left unaccepted, so the widget
            // shows no drop.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (BlockedByModalDialog(m_owner->m_widget)) {
                drop->ignore();
                return true;
            }
            std::vector<std::string> paths = LocalFiles(drop->mimeData());
            if (paths.empty()) return true;
            drop->acceptProposedAction();
            // The files live until the queued call ends and are deleted there even when the window
            // was destroyed in between.
            auto* files = new DropFiles(std::move(paths));
            QPointer<QWidget> target(m_owner->m_widget);
            QMetaObject::invokeMethod(
                qApp,
                [target, files] {
                    if (CWnd* wnd = target ? CWnd::FromWidget(target) : nullptr) {
                        wnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(files));
                    }
                    delete files;
                },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // A shortcut key of the window that holds this one; a key pressed in a window of its own
    // (a dialog) is that window's.
    bool IsTopShortcutKey(const QKeyEvent& key) const {
        QWidget* top = m_owner->m_widget->window();
        // The widget's own top window does not count, so a dialog handles its own shortcut keys.
        CWnd* window = top != m_owner->m_widget ? CWnd::FromWidget(top) : nullptr;
        return window && window->IsShortcutKey(key.key(), key.modifiers());
    }

    CWnd* m_owner;
};

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (!m_widget) return;
    // Disconnected first so that deleting the widget does not call OnWidgetDestroyed and
    // PostNcDestroy on an object already being destroyed.
    QObject::disconnect(m_destroyed);
    WindowMap().remove(m_widget);
    QWidget* widget = m_widget;
    m_widget = nullptr;
    // m_widget is cleared before the delete, so the object no longer names the widget while it is
    // being torn down.
    delete widget;  // deletes the bridge, its child, too
}

CWnd* CWnd::FromWidget(const QObject* widget) {
    return widget ? WindowMap().value(widget, nullptr) : nullptr;
}

CWnd* CWnd::FromWidgetOrAncestor(const QObject* widget) {
    // Climbs parent objects until one is bound, so widgets in between, such as a scroll area's
    // viewport, are skipped.
    for (const QObject* o = widget; o; o = o->parent()) {
        if (CWnd* wnd = FromWidget(o)) return wnd;
    }
    return nullptr;
}

void CWnd::SetMessageObserver(MessageObserver observer) {
    Observer() = std::move(observer);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The observer sees each message before the window handles it, including messages that are
    // posted and sent later.
    if (Observer()) Observer()(this, message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A window without a widget gets nothing; a posted message is dropped when the widget is gone
    // before the event loop delivers it.
    if (!m_widget) return;
    QPointer<QWidget> target(m_widget);
    QMetaObject::invokeMethod(
        qApp,
        [target, message, wParam, lParam] {
            if (CWnd* wnd = target ? CWnd::FromWidget(target) : nullptr) {
                wnd->SendMessage(message, wParam, lParam);
            }
        },
        Qt::QueuedConnection);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return OnWndMsg(message, wParam, lParam);
}

LRESULT CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY: {
        LRESULT result = 0;
        // An unhandled notification answers 0.
        OnNotify(wParam, lParam, &result);
        return result;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                  static_cast<UINT>(lParam >> 16));
        return 0;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                static_cast<UINT>(lParam >> 16));
        return 0;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), static_cast<int>(lParam & 0xFFFF),
               static_cast<int>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<DropFiles*>(wParam));
        return 0;
    // Any other message is ignored and answers 0.
    default:
        return 0;
    }
}

bool IsCommandEnabled(CCmdTarget* target, UINT id) {
    CCmdUI state;
    state.m_nID = id;
    // Runs the command's update handlers through a CCmdUI and reads the enabled state they leave.
    state.DoUpdate(target, true);
    return state.m_enabled;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // A notification from a control other than a click goes to the handler mapped for its code and
    // id; clicks, menu items and accelerators take the command route instead.
    if (lParam != 0 && code != BN_CLICKED) {
        auto handler = m_controlNotifications.find({code, id});
        if (handler == m_controlNotifications.end()) return FALSE;
        handler->second();
        return TRUE;
    }
    // A disabled command that carries no control is swallowed and reported as handled, so it never
    // runs.
    if (lParam == 0 && !IsCommandEnabled(this, id)) return TRUE;
    return OnCmdMsg(id, CmdKind::Run, nullptr) ? TRUE : FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    // Notification handlers are keyed by the code and the sender's id; a second mapping for the
    // same pair replaces the first.
    auto handler = m_notifies.find({header->code, header->idFrom});
    if (handler == m_notifies.end()) return FALSE;
    handler->second(header, result);
    return TRUE;
}

void CWnd::MapControlNotification(UINT code, UINT id, std::function<void()> handler) {
    m_controlNotifications[{code, id}] = std::move(handler);
}

void CWnd::MapNotify(UINT code, UINT id, std::function<void(NMHDR*, LRESULT*)> handler) {
    m_notifies[{code, id}] = std::move(handler);
}

void CWnd::OnClose() {
    DestroyWindow();
}

void CWnd::OnDropFiles(DropFiles* drop) {
    // The default only finishes the drop.
    drop->Finish();
}

void CWnd::AttachWidget(QWidget* widget) {
    m_widget = widget;
    WindowMap().insert(widget, this);
    // The bridge is a child of the widget, so it is deleted with it; the map entry comes first so
    // the bridge can find its window at once.
    auto* bridge = new WindowBridge(this);
    bridge->setParent(widget);
    m_bridge = bridge;
    widget->installEventFilter(bridge);
    m_destroyed = QObject::connect(widget, &QObject::destroyed, [this] { OnWidgetDestroyed(); });
}

void CWnd::OnWidgetDestroyed() {
    // Runs while the widget is being destroyed, so the binding is cleared before anything else can
    // reach the dying widget.
    WindowMap().remove(m_widget);
    m_widget = nullptr;
    m_bridge = nullptr;
    QObject::disconnect(m_destroyed);
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        // Losing the main window ends the running event loop; with no loop running, nothing is
        // quit.
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
    }
    // Must stay last: nothing may touch members after PostNcDestroy.
    PostNcDestroy();  // may delete this
}

BOOL CWnd::DestroyWindow() {
    if (!m_widget) return FALSE;
    QWidget* widget = m_widget;
    // Hidden before deletion, so the window leaves the screen before its children are torn down.
    widget->hide();
    delete widget;  // OnWidgetDestroyed runs for this window and every child window
    return TRUE;
}

BOOL CWnd::CreateEx(UINT style, const QRect& rect, CWnd* parent, UINT id) {
    QWidget* parentWidget = parent ? parent->GetWidget() : nullptr;
    Qt::WindowFlags flags;
    // A popup is a frameless top-level window parented to the parent's top window rather than to
    // the parent widget itself.
    if (style & WS_POPUP) {
        flags = Qt::Window | Qt::FramelessWindowHint;
        if (parentWidget) parentWidget = parentWidget->window();
    }
    auto* widget = new PaintWidget(parentWidget, flags);
    widget->paint = [this](QPainter& painter) { OnPaint(painter); };
    widget->setGeometry(rect);
    m_id = id;
    AttachWidget(widget);
    // OnCreate runs with the widget already bound; answering -1 destroys it and Create fails. Only
    // a window that is created successfully is shown.
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (style & WS_VISIBLE) widget->show();
    return TRUE;
}

CWnd* CWnd::GetParent() const {
    // The nearest bound object above the widget, skipping unbound widgets in between.
    return m_widget ? FromWidgetOrAncestor(m_widget->parent()) : nullptr;
}

CWnd* CWnd::GetDlgItem(UINT id) const {
    if (!m_widget) return nullptr;
    // Searches every descendant, not just direct children, and answers the first match by id.
    for (QWidget* child : m_widget->findChildren<QWidget*>()) {
        CWnd* wnd = FromWidget(child);
        if (wnd && wnd->m_id == id) return wnd;
    }
    return nullptr;
}

std::string CWnd::GetDlgItemText(UINT id) const {
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText() : std::string();
}

void CWnd::SetDlgItemText(UINT id, const std::string& text) {
    if (CWnd* item = GetDlgItem(id)) item->SetWindowText(text);
}

void CWnd::CheckDlgButton(UINT id, int check) {
    if (CWnd* item = GetDlgItem(id)) item->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

UINT CWnd::IsDlgButtonChecked(UINT id) const {
    CWnd* item = GetDlgItem(id);
    // A missing button reads as unchecked.
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : BST_UNCHECKED;
}

void CWnd::CheckRadioButton(UINT first, UINT last, UINT id) {
    // Checks only id and clears every other id from first to last inclusive; a range with last
    // below first changes nothing.
    for (UINT button = first; button <= last; ++button) {
        CheckDlgButton(button, button == id ? BST_CHECKED : BST_UNCHECKED);
    }
}

UINT CWnd::GetCheckedRadioButton(UINT first, UINT last) const {
    for (UINT button = first; button <= last; ++button) {
        if (IsDlgButtonChecked(button) == BST_CHECKED) return button;
    }
    // 0 when no button in the range is checked or none exists.
    return 0;
}

QRect CWnd::GetClientRect() const {
    return m_widget ? QRect(QPoint(0, 0), m_widget->size()) : QRect();
}

QRect CWnd::GetWindowRect() const {
    if (!m_widget) return QRect();
    // A top-level window is measured with its frame; a child is measured by its client size at its
    // screen position.
    if (m_widget->isWindow()) return m_widget->frameGeometry();
    return QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
}

void CWnd::ScreenToClient(QRect& rect) const {
    if (m_widget) rect.moveTopLeft(m_widget->mapFromGlobal(rect.topLeft()));
}

void CWnd::ScreenToClient(QPoint& point) const {
    if (m_widget) point = m_widget->mapFromGlobal(point);
}

void CWnd::ClientToScreen(QPoint& point) const {
    if (m_widget) point = m_widget->mapToGlobal(point);
}

void CWnd::MoveWindow(const QRect& rect) {
    if (!m_widget) return;
    if (!m_widget->isWindow()) {
        m_widget->setGeometry(rect);
        return;
    }
    // The rectangle includes the frame, so the frame's thickness is taken off: a frame adding 2 by
    // 30 pixels turns 800 by 600 into a client of 798 by 570.
    const QSize frame = m_widget->frameGeometry().size() - m_widget->size();
    const QSize client = rect.size() - frame;
    // A fixed-size window would clamp a plain resize, so it is fixed again at the new size.
    if (m_widget->minimumSize() == m_widget->maximumSize()) m_widget->setFixedSize(client);
    m_widget->resize(client);
    m_widget->move(rect.topLeft());
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags, QRect* client) {
    QRect rest = GetClientRect();
    if (QWidget* holder = ClientWidget()) {
        // Visible direct children with ids from first to last are stacked from the top, full width
        // at their preferred height: in an 800 by 600 client, one bar 24 high leaves 0,24 800 by
        // 576 for the rest.
        for (QWidget* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            CWnd* bar = FromWidget(child);
            if (!bar || bar->m_id < first || bar->m_id > last || !child->isVisibleTo(holder)) continue;
            const int height = child->sizeHint().height();
            // With reposQuery nothing moves; only the rectangle left over is computed.
            if (!(flags & reposQuery)) child->setGeometry(rest.left(), rest.top(), rest.width(), height);
            rest.setTop(rest.top() + height);
        }
        // The leftover child is looked up among all the window's descendants; leftOver 0 moves
        // none.
        CWnd* rested = leftOver != 0 ? GetDlgItem(leftOver) : nullptr;
        if (rested && !(flags & reposQuery)) rested->MoveWindow(rest);
    }
    if (client) *client = rest;
}

void CWnd::ShowWindow(int showCommand) {
    if (m_widget) m_widget->setVisible(showCommand != SW_HIDE);
}

bool CWnd::IsWindowVisible() const {
    return m_widget && m_widget->isVisible();
}

void CWnd::UpdateWindow() {
    // Paints synchronously; a hidden window is not painted.
    if (m_widget && m_widget->isVisible()) PaintOnScreen(m_widget);
}

void CWnd::Invalidate() {
    // Only schedules a paint for the event loop, unlike UpdateWindow.
    if (m_widget) m_widget->update();
}

void CWnd::RedrawWindow() {
    if (m_widget && m_widget->isVisible()) PaintOnScreen(m_widget);
}

void CWnd::TakeOwnInput() {
    if (!m_widget || !m_widget->isVisible()) return;
    // Runs the pending events once with every other window's input, closes and shortcuts
    // discarded; the filter lives only for this call.
    InputOnlyFor filter(m_widget->window());
    qApp->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&filter);
}

bool CWnd::BlockedByModalWindow() const {
    return m_widget && BlockedByModalDialog(m_widget);
}

void CWnd::SetFocus() {
    if (m_widget) m_widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::EnableWindow(bool enable) {
    if (m_widget) m_widget->setEnabled(enable);
}

void CWnd::BringWindowToTop() {
    if (m_widget) m_widget->raise();
}

void CWnd::CenterWindow() {
    if (!m_widget) return;
    QWidget* owner = m_widget->parentWidget();
    QRect area;
    // Centred over the owner's top window when the owner is shown; otherwise over the primary
    // screen's free area, or 800 by 600 when there is no screen.
    if (owner && owner->isVisible()) {
        owner = owner->window();
        area = owner->frameGeometry();
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    }
    QSize free = area.size() - m_widget->frameGeometry().size();
    // Half the free space on each side: a 400 by 300 window on a 1920 by 1080 area at 0,0 moves to
    // 760,390.
    m_widget->move(area.topLeft() + QPoint(free.width() / 2, free.height() / 2));
}

void CWnd::DragAcceptFiles(bool accept) {
    if (m_widget) m_widget->setAcceptDrops(accept);
}

std::string CWnd::GetWindowText() const {
    // The title is converted to the model's bytes; without a widget the text is empty.
    return m_widget ? fw::ToAnsi(m_widget->windowTitle()) : std::string();
}

void CWnd::SetWindowText(const std::string& text) {
    if (m_widget) m_widget->setWindowTitle(fw::FromAnsi(text));
}
