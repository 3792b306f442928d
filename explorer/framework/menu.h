#pragma once
// A menu bar built from a menu resource. Items carry their command id; a tab in an item's
// text puts the shortcut text at the right.
#include <functional>
#include <string>

#include "framework/resources.h"

class QAction;
class QMenu;
class QMenuBar;

class CMenu {
public:
    struct Callbacks {
        std::function<void(UINT id)> command;   // an item was chosen
        std::function<void(QMenu* menu)> popup;  // a menu is about to open
        std::function<void(UINT id)> hover;     // an item is highlighted
        std::function<void()> closed;           // a menu closed
    };

    // Fills bar with the menus of resource.
    void Build(QMenuBar* bar, const MenuResource& resource, Callbacks callbacks);

    // MF_BYCOMMAND: removes every item with the id, in any menu; MF_BYPOSITION: removes the
    // menu bar's menu at that position. False when nothing was removed.
    bool DeleteMenu(UINT idOrPosition, UINT flags);
    // Sets the check mark of the items with the id; answers the former state (MF_CHECKED or
    // MF_UNCHECKED), or 0xFFFFFFFF when there is no such item.
    UINT CheckMenuItem(UINT id, UINT flags);
    UINT EnableMenuItem(UINT id, UINT flags);
    // MF_CHECKED and MF_GRAYED bits of the first item with the id; 0xFFFFFFFF when missing.
    UINT GetMenuState(UINT id) const;
    bool HasItem(UINT id) const { return FindItem(id) != nullptr; }

    int GetMenuItemCount() const;               // menus of the bar
    std::string GetMenuString(int position) const;  // text of the bar's menu at position
    QMenu* GetSubMenu(int position) const;
    QAction* FindItem(UINT id) const;

    static UINT ItemId(const QAction* action);

private:
    QMenuBar* m_bar = nullptr;
};
