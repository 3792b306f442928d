#pragma once
// The window base: a C++ object over one Qt widget. Messages reach WindowProc synchronously
// through SendMessage; key, size, activation, close and drop events of the widget arrive as
// the matching system messages, so a window sees every message in one place.
#include <QMetaObject>
#include <QRect>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/cmd_target.h"

class QObject;
class QPainter;
class QWidget;

// The files of one drop, handed to OnDropFiles; Finish releases them.
class DropFiles {
public:
    explicit DropFiles(std::vector<std::string> paths) : m_paths(std::move(paths)) {}
    UINT Count() const { return static_cast<UINT>(m_paths.size()); }
    const std::string& Path(UINT index) const { return m_paths.at(index); }
    void Finish() { m_paths.clear(); }

private:
    std::vector<std::string> m_paths;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    QWidget* GetWidget() const { return m_widget; }
    // The widget that holds this window's child controls.
    virtual QWidget* ClientWidget() const { return m_widget; }
    bool IsWindow() const { return m_widget != nullptr; }
    // The window object of a widget, or null.
    static CWnd* FromWidget(const QObject* widget);
    // The window object of the widget or of its nearest ancestor that has one.
    static CWnd* FromWidgetOrAncestor(const QObject* widget);

    // Delivers the message to WindowProc at once and answers its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Delivers the message from the event loop, when the window still exists then.
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Destroys the widget and its children; PostNcDestroy follows for each window.
    virtual BOOL DestroyWindow();

    // Whether the key with these modifiers is one of this window's shortcut keys. The shortcut
    // table translates such a key before the windows inside see it, so none of them gets it
    // as a key message, whether or not anything handles its command; the focused control's
    // own handling of it (an editor's cut or paste) stays.
    virtual bool IsShortcutKey(int /*qtKey*/, Qt::KeyboardModifiers /*modifiers*/) const {
        return false;
    }

    // A plain window painted by OnPaint. WS_POPUP makes a frameless top-level window owned by
    // the parent's window, WS_CHILD a child of the parent; WS_VISIBLE shows it.
    BOOL CreateEx(UINT style, const QRect& rect, CWnd* parent, UINT id = 0);

    CWnd* GetParent() const;
    UINT GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(UINT id) { m_id = id; }
    // The descendant window with the control id, or null.
    CWnd* GetDlgItem(UINT id) const;
    // The texts and check marks of child controls by id; a missing control reads as empty
    // and unchecked and ignores what is set.
    std::string GetDlgItemText(UINT id) const;
    void SetDlgItemText(UINT id, const std::string& text);
    void CheckDlgButton(UINT id, int check);
    UINT IsDlgButtonChecked(UINT id) const;
    // Checks the radio button id and unchecks the others with ids first to last.
    void CheckRadioButton(UINT first, UINT last, UINT id);
    // The id of the checked radio button with an id from first to last, or 0.
    UINT GetCheckedRadioButton(UINT first, UINT last) const;

    QRect GetClientRect() const;  // at (0, 0)
    QRect GetWindowRect() const;  // in screen coordinates
    void ScreenToClient(QRect& rect) const;
    void ScreenToClient(QPoint& point) const;
    void ClientToScreen(QPoint& point) const;
    // A child in its parent's client coordinates, a window in screen coordinates (frame
    // included). A window of fixed size takes the new size as its fixed size.
    void MoveWindow(const QRect& rect);
    // Places the control bars (toolbars) with ids first to last along the top of the client
    // area, one below the other, and gives the rest to the child leftOver (0: none). With
    // reposQuery nothing moves. client, when given, gets the rest of the client area.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1 };
    void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags = reposDefault,
                        QRect* client = nullptr);
    void ShowWindow(int showCommand);
    bool IsWindowVisible() const;
    // Both paint on the screen before they return: a window just shown is waited for until
    // the display shows it.
    void UpdateWindow();   // paints pending areas now
    void Invalidate();
    void RedrawWindow();   // invalidates everything and paints it now, children included
    // Handles now what the user did in this window (its top-level window) since the last look,
    // while the work that shows it runs; what the user did meanwhile in any other window of the
    // program, a close asked for included, is passed over, as a modal window would.
    void TakeOwnInput();
    // A modal dialog other than this window's own blocks its input.
    bool BlockedByModalWindow() const;
    void SetFocus();
    void EnableWindow(bool enable);
    void BringWindowToTop();
    // Centres over the parent when it is visible, else in the work area of the screen.
    void CenterWindow();
    void DragAcceptFiles(bool accept = true);

    virtual std::string GetWindowText() const;
    virtual void SetWindowText(const std::string& text);

    // Every SendMessage is reported to the observer first (for inspection in tests).
    using MessageObserver = std::function<void(CWnd* target, UINT message, WPARAM, LPARAM)>;
    static void SetMessageObserver(MessageObserver observer);

protected:
    // The framework's processing of a message: system messages reach their handlers below.
    virtual LRESULT OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam);
    // Commands: from a menu, toolbar or accelerator (lParam 0) only when enabled. A control's
    // click (BN_CLICKED) is its id's command; its other notification codes reach the handlers
    // of MapControlNotification.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: the handler of MapNotify for the code and the control's id; true when one ran.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual int OnCreate() { return 0; }
    virtual void OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnKeyUp(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}
    virtual void OnActivate(UINT /*state*/, BOOL /*minimized*/) {}
    virtual void OnClose();
    virtual void OnDropFiles(DropFiles* drop);
    virtual void OnPaint(QPainter& /*painter*/) {}
    // After the widget is gone. Windows allocated by the framework delete themselves here.
    virtual void PostNcDestroy() {}

    // Takes the widget as this window's own: its events now reach this window.
    void AttachWidget(QWidget* widget);

    // The message map's entries for the notifications of child controls, by code and id:
    // WM_COMMAND codes (EN_CHANGE, CBN_SELCHANGE, LBN_SELCHANGE) and WM_NOTIFY codes
    // (NM_CLICK, TVN_SELCHANGED).
    void MapControlNotification(UINT code, UINT id, std::function<void()> handler);
    void MapNotify(UINT code, UINT id, std::function<void(NMHDR*, LRESULT*)> handler);

private:
    friend class WindowBridge;
    void OnWidgetDestroyed();

    QWidget* m_widget = nullptr;
    QObject* m_bridge = nullptr;
    QMetaObject::Connection m_destroyed;
    UINT m_id = 0;
    std::map<std::pair<UINT, UINT>, std::function<void()>> m_controlNotifications;
    std::map<std::pair<UINT, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifies;
};

// Commands of a menu, toolbar or accelerator: run only when the target says they are enabled.
bool IsCommandEnabled(CCmdTarget* target, UINT id);
