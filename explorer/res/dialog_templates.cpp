#include "resource.h"
#include "resource_tables.h"

namespace {

DialogControl Text(int x, int y, int cx, int cy, std::string text, UINT style = SS_LEFT) {
    return {ControlKind::Static, 0xFFFF, std::move(text), x, y, cx, cy, style};
}

DialogTemplate AboutBox() {
    const std::string dashes(66, '-');
    return {IDD_ABOUTBOX, "About nuv", "MS Sans Serif", 8,
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 203, 57,
            {
                Text(7, 7, 138, 8, dashes, SS_LEFT | SS_NOPREFIX),
                Text(7, 17, 109, 10, "NUV verkenner versie 2.4.3"),
                Text(7, 28, 140, 8, "Copyright (C) de makers van NUV verkenner"),
                Text(7, 40, 138, 10, dashes),
                {ControlKind::Button, IDOK, "OK", 146, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
            }};
}

DialogTemplate ButtonPanelForm() {
    return {IDD_BUTTON_PANEL, "", "MS Sans Serif", 8, WS_CHILD, 0, 0, {}};
}

}  // namespace

std::vector<DialogTemplate> DialogTemplates() {
    return {AboutBox(), ButtonPanelForm()};
}
