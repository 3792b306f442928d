#pragma once
// The resource tables of a program (menus, shortcut tables, toolbars, dialog templates,
// strings, bitmaps), registered once at start and looked up by id.
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "framework/win_types.h"

struct MenuItemResource {
    std::string text;  // the "&" marks the mnemonic; a tab separates the shortcut text
    UINT id = 0;
    std::vector<MenuItemResource> popup;

    bool IsSeparator() const { return text.empty() && id == 0 && popup.empty(); }
    bool IsPopup() const { return !popup.empty(); }
};

inline MenuItemResource MenuItem(std::string text, UINT id) { return {std::move(text), id, {}}; }
inline MenuItemResource MenuSeparator() { return {}; }
inline MenuItemResource MenuPopup(std::string text, std::vector<MenuItemResource> items) {
    return {std::move(text), 0, std::move(items)};
}

struct MenuResource {
    UINT id = 0;
    std::vector<MenuItemResource> popups;  // the menu bar's menus in order
};

struct AccelEntry {
    unsigned char flags = FVIRTKEY;  // FVIRTKEY with FSHIFT, FCONTROL, FALT, FNOINVERT
    UINT key = 0;                    // virtual key
    UINT command = 0;
};

struct AccelResource {
    UINT id = 0;
    std::vector<AccelEntry> entries;
};

struct ToolbarResource {
    UINT id = 0;
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<UINT> buttons;  // ID_SEPARATOR for a bar; images follow the buttons in order
};

enum class ControlKind { Static, Button, Edit, ComboBox, ListBox, Progress, TreeView, ListView };

struct DialogControl {
    ControlKind kind = ControlKind::Static;
    UINT id = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    UINT style = 0;
    bool hidden = false;  // controls are shown unless the template hides them
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption;
    std::string fontName;
    int pointSize = 8;
    UINT style = 0;
    int cx = 0, cy = 0;  // dialog units
    std::vector<DialogControl> controls;
};

namespace fw {

void AddMenu(MenuResource menu);
void AddAccelerators(AccelResource table);
void AddToolbar(ToolbarResource toolbar);
void AddDialog(DialogTemplate dialog);
void AddStrings(const std::vector<std::pair<UINT, std::string>>& strings);
void AddBitmap(UINT id, QString path);  // a file path or a Qt resource path (":/...")

const MenuResource* FindMenu(UINT id);
const AccelResource* FindAccelerators(UINT id);
const ToolbarResource* FindToolbar(UINT id);
const DialogTemplate* FindDialog(UINT id);
QString FindBitmap(UINT id);  // empty when there is none

// The string with the id; false (and an empty text) when the table has none.
bool LoadString(UINT id, std::string& text);
std::string LoadString(UINT id);

// Substring n (from 0) of a text whose parts are separated by '\n'; empty when missing.
std::string SubString(const std::string& text, int n);

}  // namespace fw
