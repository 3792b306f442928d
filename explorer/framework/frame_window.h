#pragma once
// The frame window: a main window with the menu bar and shortcut table of its resource id,
// control bars, and a client area of views. Commands from the menu, the toolbar and the
// shortcut keys reach the frame first, then the application.
#include <QPointer>
#include <QSize>
#include <string>
#include <vector>

#include "framework/menu.h"
#include "framework/window.h"

struct AccelEntry;
class CDocument;
class CStatusBar;
class CToolBar;
class CView;
struct CCreateContext;
class QMainWindow;
class QMenu;
class QTimer;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();

    // Creates the window: title from the first part of string resourceId, menu bar and
    // shortcut table of resourceId, then OnCreate. On failure the frame deletes itself.
    virtual BOOL LoadFrame(UINT resourceId, CCreateContext* context = nullptr);
    QMainWindow* MainWindow() const;
    // Frames are made three quarters as wide and as high as the screen's work area, or at the
    // size given here (an empty size brings the rule back).
    static void SetDefaultFrameSize(QSize size);

    CMenu* GetMenu() { return &m_menu; }
    void DrawMenuBar() {}
    void EnableDocking(UINT sides);
    void DockControlBar(CToolBar* bar);
    void ShowControlBar(CWnd* bar, bool show);
    CToolBar* GetToolBar() const;
    CStatusBar* GetStatusBar() const;

    // The text of the status bar's first pane: a command's prompt, or the idle text.
    void SetMessageText(const std::string& text);
    void ShowCommandPrompt(UINT id);
    void ShowIdleMessage();
    // The tooltip of a toolbar button; the default is the part of its string after '\n'.
    virtual BOOL OnToolTipText(UINT id, std::string& text);

    void AddView(CView* view);
    std::vector<CView*> Views() const;
    CView* GetActiveView() const;  // the view that holds the focus, else the first
    CDocument* GetActiveDocument() const;
    // Gives every view its initial update, in the order the views were made.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);
    virtual void OnUpdateFrameTitle();
    void ActivateFrame();

    // What the frame does when idle: toolbar button states and the lock-key indicators.
    void UpdateCommandStates();
    // Queues the command of a shortcut key of the frame's table; true when the key is one
    // whose command something handles.
    bool TranslateAccelerator(int qtKey, Qt::KeyboardModifiers modifiers);
    // A key of the frame's shortcut table.
    bool IsShortcutKey(int qtKey, Qt::KeyboardModifiers modifiers) const override;

    bool OnCmdMsg(UINT id, CmdKind kind, CCmdUI* ui) override;

protected:
    virtual int OnCreate(CCreateContext* context);
    virtual BOOL OnCreateClient(CCreateContext* context);
    void OnClose() override;
    void OnDropFiles(DropFiles* drop) override;
    void PostNcDestroy() override { delete this; }

    std::string m_strTitle;

private:
    void OnMenuPopup(QMenu* menu);
    void ActivateNextPane(bool forward);
    // The entry of the shortcut table for the key with these modifiers, or null.
    const AccelEntry* FindAccelerator(int qtKey, Qt::KeyboardModifiers modifiers) const;

    struct ViewEntry {
        CView* view;
        QPointer<QWidget> widget;
    };
    CMenu m_menu;
    UINT m_accelerators = 0;
    std::vector<ViewEntry> m_views;
    QTimer* m_idleTimer = nullptr;
};
