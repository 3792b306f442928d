#include "res/resource.h"
#include "res/resource_tables.h"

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

DialogTemplate ProgressWindow() {
    auto label = [](UINT id, int y, int cx, std::string text) {
        return DialogControl{ControlKind::Static, id, std::move(text), 7, y, cx, 12, SS_LEFT};
    };
    auto bar = [](UINT id, int y) {
        return DialogControl{ControlKind::Progress, id, "", 79, y, 150, 14, WS_BORDER};
    };
    return {IDD_PROGRESS, "Voortgang", "MS Shell Dlg", 8, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
            236, 78,
            {
                label(IDC_PROGRESS_TASK, 7, 222, "Voortgang"),
                label(IDC_PROGRESS_STEP_LABEL, 23, 70, "% gedaan"),
                bar(IDC_PROGRESS_STEP, 23),
                label(IDC_PROGRESS_TOTAL_LABEL, 39, 70, "Totaal (1/1)"),
                bar(IDC_PROGRESS_TOTAL, 39),
                {ControlKind::Button, IDOK, "OK", 126, 57, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, true},
                {ControlKind::Button, IDCANCEL, "Annuleren", 179, 57, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, true},
            }};
}

DialogTemplate SaveProgressWindow() {
    return {IDD_SAVE_PROGRESS, "", "MS Sans Serif", 8, WS_POPUP | WS_BORDER, 366, 24,
            {
                {ControlKind::Progress, IDC_SAVE_PROGRESS_BAR, "", 7, 5, 352, 14, WS_BORDER},
            }};
}

}  // namespace

std::vector<DialogTemplate> DialogTemplates() {
    return {AboutBox(), ButtonPanelForm(), SaveProgressWindow(), ProgressWindow()};
}
