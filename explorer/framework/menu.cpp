/*
 * Builds a menu bar from a menu resource, tagging each command item's action with its id as a Qt
 * property, and later finds items again by walking the bar's actions recursively. Command, hover,
 * popup and closed callbacks are copied into connections on each menu, so they stay alive with the
 * menus. Checking, enabling and deleting by id act on every item with that id at any depth, while
 * the state query reads the first one found. Position-based calls see only the bar's top-level
 * menus.
 */
#include "framework/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "framework/text_codec.h"

namespace {

// The name of the dynamic property that carries an item's command id.
const char* const kIdProperty = "commandId";

void FillMenu(QMenu* menu, const std::vector<MenuItemResource>& items,
              const CMenu::Callbacks& callbacks) {
    for (const MenuItemResource& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            QMenu* sub = menu->addMenu(fw::FromAnsi(item.text));
            FillMenu(sub, item.popup, callbacks);
        } else {
            QAction* action = menu->addAction(fw::FromAnsi(item.text));
            UINT id = item.id;
            action->setProperty(kIdProperty, id);
            // The callbacks are captured by value with the menu as context, so each connection
            // ends when its menu is deleted.
            QObject::connect(action, &QAction::triggered, menu,
                             [command = callbacks.command, id] { command(id); });
            QObject::connect(action, &QAction::hovered, menu,
                             [hover = callbacks.hover, id] { if (hover) hover(id); });
        }
    }
    // Connected on every menu, submenus included, so the popup callback gets the exact menu that
    // is about to show.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [popup = callbacks.popup, menu] { if (popup) popup(menu); });
    QObject::connect(menu, &QMenu::aboutToHide, menu,
                     [closed = callbacks.closed] { if (closed) closed(); });
}

// Calls f with each non-submenu action and the widget that holds it, descending into submenus
// instead of passing them to f; separators reach f, and ItemId reads 0 for them.
template <typename F>
void ForEachItem(QWidget* container, F f) {
    for (QAction* action : container->actions()) {
        if (QMenu* sub = action->menu()) {
            ForEachItem(sub, f);
        } else {
            f(container, action);
        }
    }
}

}  // namespace

// Actions without the property, such as separators, give 0.
UINT CMenu::ItemId(const QAction* action) {
    QVariant id = action->property(kIdProperty);
    return id.isValid() ? id.toUInt() : 0;
}

void CMenu::Build(QMenuBar* bar, const MenuResource& resource, Callbacks callbacks) {
    m_bar = bar;
    for (const MenuItemResource& popup : resource.popups) {
        QMenu* menu = bar->addMenu(fw::FromAnsi(popup.text));
        FillMenu(menu, popup.popup, callbacks);
    }
}

// By position this removes a whole top-level menu; by id it removes every matching item at any
// depth. Matches are collected first and removed afterwards, and deleteLater defers the deletion
// to the event loop.
bool CMenu::DeleteMenu(UINT idOrPosition, UINT flags) {
    if (!m_bar) return false;
    if (flags & MF_BYPOSITION) {
        QList<QAction*> menus = m_bar->actions();
        if (idOrPosition >= static_cast<UINT>(menus.size())) return false;
        QAction* menuAction = menus[static_cast<int>(idOrPosition)];
        m_bar->removeAction(menuAction);
        if (QMenu* menu = menuAction->menu()) menu->deleteLater();
        return true;
    }
    std::vector<std::pair<QWidget*, QAction*>> found;
    ForEachItem(m_bar, [&](QWidget* container, QAction* action) {
        if (ItemId(action) == idOrPosition) found.emplace_back(container, action);
    });
    for (auto& [container, action] : found) {
        container->removeAction(action);
        action->deleteLater();
    }
    return !found.empty();
}

// Answers the item's previous MF_CHECKED bit, or 0xFFFFFFFF when no item has the id. Every item
// with the id is changed.
UINT CMenu::CheckMenuItem(UINT id, UINT flags) {
    UINT before = GetMenuState(id);
    if (before == 0xFFFFFFFF) return before;
    ForEachItem(m_bar, [&](QWidget*, QAction* action) {
        if (ItemId(action) != id) return;
        // An unchecked item shows no mark at all, as one never checked does.
        const bool checked = (flags & MF_CHECKED) != 0;
        action->setCheckable(checked);
        action->setChecked(checked);
    });
    return before & MF_CHECKED;
}

UINT CMenu::EnableMenuItem(UINT id, UINT flags) {
    UINT before = GetMenuState(id);
    if (before == 0xFFFFFFFF) return before;
    ForEachItem(m_bar, [&](QWidget*, QAction* action) {
        if (ItemId(action) == id) action->setEnabled((flags & MF_GRAYED) == 0);
    });
    return before & MF_GRAYED;
}

// Reads the first item with the id: one that is checked and disabled gives MF_CHECKED | MF_GRAYED.
UINT CMenu::GetMenuState(UINT id) const {
    const QAction* item = FindItem(id);
    if (!item) return 0xFFFFFFFF;
    return (item->isChecked() ? MF_CHECKED : MF_UNCHECKED) | (item->isEnabled() ? 0 : MF_GRAYED);
}

QAction* CMenu::FindItem(UINT id) const {
    QAction* found = nullptr;
    if (!m_bar) return nullptr;
    ForEachItem(m_bar, [&](QWidget*, QAction* action) {
        if (!found && ItemId(action) == id) found = action;
    });
    return found;
}

// Counts only the bar's top-level menus.
int CMenu::GetMenuItemCount() const {
    return m_bar ? static_cast<int>(m_bar->actions().size()) : 0;
}

QMenu* CMenu::GetSubMenu(int position) const {
    if (!m_bar || position < 0 || position >= m_bar->actions().size()) return nullptr;
    return m_bar->actions()[position]->menu();
}

std::string CMenu::GetMenuString(int position) const {
    if (!m_bar || position < 0 || position >= m_bar->actions().size()) return std::string();
    return fw::ToAnsi(m_bar->actions()[position]->text());
}
