#pragma once
// The window base: a C++ object over one Qt widget. Messages reach WindowProc synchronously
// through SendMessage; key, size, activation, close and drop events of the widget arrive as
// the matching system messages, so a window sees every message in one place.
#include <QMetaObject>
#include <QRect>
#include <functional>
#include <string>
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

    // A plain window painted by OnPaint. WS_POPUP makes a frameless top-level window owned by
    // the parent's window, WS_CHILD a child of the parent; WS_VISIBLE shows it.
    BOOL CreateEx(UINT style, const QRect& rect, CWnd* parent, UINT id = 0);

    CWnd* GetParent() const;
    UINT GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(UINT id) { m_id = id; }
    // The descendant window with the control id, or null.
    CWnd* GetDlgItem(UINT id) const;

    QRect GetClientRect() const;  // at (0, 0)
    QRect GetWindowRect() const;  // in screen coordinates
    void MoveWindow(const QRect& rect);
    void ShowWindow(int showCommand);
    bool IsWindowVisible() const;
    // Both paint on the screen before they return: a window just shown is waited for until
    // the display shows it.
    void UpdateWindow();   // paints pending areas now
    void Invalidate();
    void RedrawWindow();   // invalidates everything and paints it now, children included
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
    // Commands: from a menu, toolbar or accelerator (lParam 0) only when enabled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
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

private:
    friend class WindowBridge;
    void OnWidgetDestroyed();

    QWidget* m_widget = nullptr;
    QObject* m_bridge = nullptr;
    QMetaObject::Connection m_destroyed;
    UINT m_id = 0;
};

// Commands of a menu, toolbar or accelerator: run only when the target says they are enabled.
bool IsCommandEnabled(CCmdTarget* target, UINT id);
