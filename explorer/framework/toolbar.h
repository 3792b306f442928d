#pragma once
// A toolbar from a toolbar resource: one button per command id, images cut from the bitmap of
// the same id, button states as the common control keeps them (checked, enabled, hidden).
#include <functional>
#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "framework/window.h"

class QAction;
class QToolBar;

class CToolBar : public CWnd {
public:
    struct Callbacks {
        std::function<void(UINT id)> command;
        std::function<void(UINT id)> hover;       // 0 when the pointer leaves a button
        std::function<std::string(UINT id)> toolTip;  // empty: no tooltip
    };

    // A flat toolbar. In a frame window it docks and has a gripper; in any other window (a
    // dialog) it lies along the top of the client area (RepositionBars places it) and sends
    // that window its commands, with tooltips from the string table.
    BOOL CreateEx(CWnd* parent, UINT id = AFX_IDW_TOOLBAR);
    void SetCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    BOOL LoadToolBar(UINT resourceId);
    // Replaces the button images; the bitmap holds one image per button in button order.
    BOOL SetBitmap(const CBitmap& bitmap);

    void SetButtonState(UINT id, UINT state);  // TBSTATE_ bits
    UINT GetButtonState(UINT id) const;        // 0 when there is no such button
    void EnableDocking(UINT sides);            // CBRS_ALIGN_ bits

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int index) const;   // ID_SEPARATOR for a bar
    int CommandToIndex(UINT id) const;  // -1 when missing
    QAction* ButtonAction(UINT id) const;
    QToolBar* ToolBar() const;

    // Asks the frame for each button's enabled state, as the toolbar does when idle.
    void UpdateButtons(CCmdTarget* target);

private:
    void ApplyImages(const QPixmap& strip);

    struct Button {
        UINT id;
        QAction* action;  // null for a bar
    };
    std::vector<Button> m_buttons;
    int m_imageWidth = 16;
    int m_imageHeight = 15;
    Callbacks m_callbacks;
};
