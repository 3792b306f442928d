/*
 * Builds the layout data of each dialog of the program: the caption, font, style, size, and each
 * control's kind, id, text, position, size and style flags. Every builder returns a fresh
 * DialogTemplate by value, and DialogTemplates gathers them into one list. Small helpers (Text,
 * CheckBox, RadioButton, Edit, PushButton and local lambdas) fill the DialogControl fields in a
 * fixed order: kind, id, text, x, y, width, height, style. They add the style bits that every
 * control of that kind shares. Positions are in the same units as the template's width and height.
 */
#include "res/resource.h"
#include "res/resource_tables.h"

namespace {

// Every static text made here gets the one id 0xFFFF, so it cannot be found by its own id. A text
// that code must reach has its id set afterwards, as SameFileQuestion does.
DialogControl Text(int x, int y, int cx, int cy, std::string text, UINT style = SS_LEFT) {
    return {ControlKind::Static, 0xFFFF, std::move(text), x, y, cx, cy, style};
}

DialogTemplate AboutBox() {
    // A line of 66 dashes above and below the two text lines of the box. The first line gets
    // SS_NOPREFIX, and the second line uses the default SS_LEFT.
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

// The question shown for a file that is already present. It has the file name, the two verdict
// texts, the list of places and four answer buttons.
DialogTemplate SameFileQuestion() {
    // Every button here is 67 wide and 14 high, in two columns at x 7 and 99. That leaves a gap of
    // 18 between the columns (7 + 67 = 74).
    auto button = [](UINT id, int x, int y, std::string text, UINT style = BS_PUSHBUTTON) {
        return DialogControl{ControlKind::Button, id, std::move(text), x, y, 67, 14,
                             style | WS_TABSTOP};
    };
    // The two verdict texts lie over each other at y 41 and 40. The equal text starts hidden, so
    // the different text is what shows at first.
    DialogControl equal = Text(7, 41, 159, 11, "bestaat al in dit NUV en is exact gelijk");
    equal.id = IDC_SAME_FILE_EQUAL;
    equal.hidden = true;
    DialogControl different = Text(7, 40, 159, 11, "bestaat al in dit NUV maar is verschillend");
    different.id = IDC_SAME_FILE_DIFFERENT;
    return {IDD_SAME_FILE,
            "Bestand bestaat reeds",
            "MS Sans Serif",
            8,
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            173,
            270,
            {
                Text(7, 7, 75, 14, "De gelezen file:"),
                {ControlKind::Edit, IDC_SAME_FILE_NAME, "", 21, 22, 131, 12,
                 ES_CENTER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
                equal,
                different,
                {ControlKind::ListBox, IDC_SAME_FILE_LOCATIONS, "", 7, 63, 159, 150,
                 WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
                button(IDC_SAME_FILE_IGNORE, 7, 218, "Negeer file", BS_DEFPUSHBUTTON),
                button(IDC_SAME_FILE_NEW_VERSION, 99, 218, "Nieuwe Versie"),
                button(IDC_SAME_FILE_IGNORE_ALL, 7, 249, "Negeer Alle Files"),
                button(IDC_SAME_FILE_NEW_FILE, 99, 249, "Nieuwe File"),
            }};
}

// A child template with no controls, no caption and a size of 0 by 0.
DialogTemplate ButtonPanelForm() {
    return {IDD_BUTTON_PANEL, "", "MS Sans Serif", 8, WS_CHILD, 0, 0, {}};
}

// Each label starts at x 7 and is 70 wide, ending at 77. Each bar starts at 79 and is 150 wide,
// ending at 229. That leaves a margin of 7 on the right of the 236-wide window. The task label is
// 222 wide and reaches the same 229.
DialogTemplate ProgressWindow() {
    auto label = [](UINT id, int y, int cx, std::string text) {
        return DialogControl{ControlKind::Static, id, std::move(text), 7, y, cx, 12, SS_LEFT};
    };
    auto bar = [](UINT id, int y) {
        return DialogControl{ControlKind::Progress, id, "", 79, y, 150, 14, WS_BORDER};
    };
    // The OK and Cancel buttons pass true in the field after the style, unlike the other controls.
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

// A frameless popup holding only the bar. The bar starts at x 7 and is 352 wide, so it ends at 359
// and leaves 7 of the 366 width on the right.
DialogTemplate SaveProgressWindow() {
    return {IDD_SAVE_PROGRESS, "", "MS Sans Serif", 8, WS_POPUP | WS_BORDER, 366, 24,
            {
                {ControlKind::Progress, IDC_SAVE_PROGRESS_BAR, "", 7, 5, 352, 14, WS_BORDER},
            }};
}

// The metadata form: the folder tree on the left, the document type, the general rows and the
// element lines on the right, the buttons below.
DialogTemplate AddItemForm() {
    // Each label is 120 wide from x 190, ending at 310, just before the edits at 313. Each edit is
    // 141 wide, ending at 454, left of the check boxes at 462.
    constexpr int labelX = 190;
    constexpr int editX = 313;
    constexpr int editWidth = 141;
    auto button = [](UINT id, std::string text, int x, int y, int cx, UINT style = BS_PUSHBUTTON) {
        return DialogControl{ControlKind::Button, id, std::move(text), x, y, cx, 14, style | WS_TABSTOP};
    };
    auto label = [](UINT id, std::string text, int y) {
        // The y + 2 lowers the 8-high label so that it sits centred beside its 12-high edit on the
        // same row.
        return DialogControl{ControlKind::Static, id, std::move(text), labelX, y + 2, 120, 8, SS_LEFT};
    };
    auto edit = [](UINT id, int y, UINT style = 0) {
        return DialogControl{ControlKind::Edit, id, "", editX, y, editWidth, 12,
                             ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | style};
    };
    std::vector<DialogControl> controls = {
        Text(8, 6, 22, 8, "Index:"),
        {ControlKind::ComboBox, IDC_FORM_INDEX_TYPE, "", 31, 4, 72, 100,
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
        {ControlKind::TreeView, IDC_FORM_TREE, "", 7, 22, 172, 418,
         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_INFOTIP | WS_BORDER | WS_TABSTOP},
        Text(labelX, 6, 60, 8, "Document Type:"),
        {ControlKind::ComboBox, IDC_FORM_DOCUMENT_TYPE, "", editX, 4, editWidth, 100,
         CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
        {ControlKind::Static, IDC_FORM_TYPE_DESCRIPTION, "", 201, 22, 270, 18, SS_CENTER | WS_BORDER},
        {ControlKind::Static, IDC_FORM_GENERAL, "Algemene informatie", labelX, 47, 120, 8, SS_LEFT},
    };
    // One general row: a label and its edit sharing one y. When disabled is set, the edit gets
    // WS_DISABLED and cannot be typed in.
    struct GeneralRow {
        UINT labelId;
        const char* text;
        UINT editId;
        int y;
        bool disabled;
    };
    const GeneralRow rows[] = {
        {IDC_FORM_UNIQUE_ID_LABEL, "   Document ID", IDC_FORM_UNIQUE_ID, 66, false},
        {IDC_FORM_VERSION_LABEL, "   Versie", IDC_FORM_VERSION, 84, false},
        {IDC_FORM_FILE_NAME_LABEL, "   Bestandsnaam", IDC_FORM_FILE_NAME, 101, true},
        {IDC_FORM_FILE_TYPE_LABEL, "   Bestandstype", IDC_FORM_FILE_TYPE, 117, true},
        {IDC_FORM_FILE_SIZE_LABEL, "   Bestandsgrootte", IDC_FORM_FILE_SIZE, 135, true},
        {IDC_FORM_CREATED_LABEL, "   Datum creatie", IDC_FORM_CREATED, 153, true},
        {IDC_FORM_MODIFIED_LABEL, "   Datum laatste aanpassing", IDC_FORM_MODIFIED, 171, true},
    };
    // Each row adds its label and then its edit, so the controls come in pairs in the order of the
    // rows.
    for (const GeneralRow& row : rows) {
        controls.push_back(label(row.labelId, row.text, row.y));
        controls.push_back(edit(row.editId, row.y, row.disabled ? WS_DISABLED : 0));
    }
    // Twelve lines from 189 down to 388.
    for (int i = 0; i < kFormElementLines; ++i) {
        // The multiplication comes before the division, so rounding does not pile up from line to
        // line. With twelve lines, i = 1 gives 189 + 199 / 11 = 189 + 18 = 207, and i = 11 gives
        // 388. The divisor needs at least two lines. The three id arrays need at least
        // kFormElementLines entries each.
        const int y = 189 + 199 * i / (kFormElementLines - 1);
        controls.push_back(label(IDC_FORM_LINE_LABELS[i], "none", y));
        controls.push_back(edit(IDC_FORM_LINE_EDITS[i], y));
        controls.push_back({ControlKind::Button, IDC_FORM_LINE_CHECKS[i], "", 462, y + 1, 10, 10,
                            BS_AUTOCHECKBOX | WS_TABSTOP});
    }
    // The buttons sit side by side, each starting 2 after the previous one ends, for example Open
    // at 182 + 24 = 206 and the next at 208. The last one, OK, ends at 471 within the 478 width.
    controls.insert(controls.end(), {
                                        button(IDC_FORM_OPEN, "Open", 182, 425, 24),
                                        button(IDC_FORM_OK_FOR_ALL, "OK for ALL", 208, 426, 44),
                                        button(IDC_FORM_OK_FOR_ALL_ZIP, "OK for ALL (Zip)", 254, 426, 63),
                                        button(IDC_FORM_LINK_FILE, "Link File", 319, 426, 50),
                                        button(IDC_FORM_CANCEL, "Annuleren", 371, 426, 48),
                                        button(IDOK, "OK", 421, 426, 50, BS_DEFPUSHBUTTON),
                                    });
    return {IDD_ADD_ITEM, "Documenten", "MS Sans Serif", 8,
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 478, 447, std::move(controls)};
}

// A check box that toggles itself when clicked. Any extra style, such as WS_GROUP, is added to the
// shared bits.
DialogControl CheckBox(UINT id, int x, int y, int cx, int cy, std::string text, UINT style = 0) {
    return {ControlKind::Button, id, std::move(text), x, y, cx, cy,
            BS_AUTOCHECKBOX | WS_TABSTOP | style};
}

// WS_TABSTOP is left to the caller, so only the first radio button of a group needs to add it.
DialogControl RadioButton(UINT id, int x, int y, int cx, int cy, std::string text, UINT style = 0) {
    return {ControlKind::Button, id, std::move(text), x, y, cx, cy, BS_AUTORADIOBUTTON | style};
}

DialogControl Edit(UINT id, int x, int y, int cx, int cy) {
    return {ControlKind::Edit, id, "", x, y, cx, cy, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
}

// Every push button is 50 by 14. BS_PUSHBUTTON is the default, and the caller passes
// BS_DEFPUSHBUTTON for the button that Enter activates.
DialogControl PushButton(UINT id, int x, int y, std::string text, UINT style = BS_PUSHBUTTON) {
    return {ControlKind::Button, id, std::move(text), x, y, 50, 14, style | WS_TABSTOP};
}

DialogTemplate ProjectInfo() {
    return {IDD_PROJECT_INFO, "Project Info", "MS Sans Serif", 8,
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 296, 263,
            {
                Text(7, 8, 44, 10, "Projectnaam"),
                Edit(IDC_INFO_PROJECT_NAME, 73, 7, 216, 13),
                Text(7, 25, 45, 10, "Projectcode"),
                Edit(IDC_INFO_PROJECT_CODE, 73, 24, 216, 13),
                Text(7, 42, 46, 10, "Projectdienst"),
                Edit(IDC_INFO_DEPARTMENT, 72, 41, 217, 13),
                {ControlKind::ListBox, IDC_INFO_SYSTEMATICS, "", 7, 57, 282, 178,
                 LBS_NOSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
                PushButton(IDOK, 122, 242, "OK", BS_DEFPUSHBUTTON),
            }};
}

DialogTemplate Filter() {
    return {IDD_FILTER, "Filter / Zoeken", "MS Sans Serif", 8,
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 195, 170,
            {
                CheckBox(IDC_FILTER_FOLDERS, 7, 6, 106, 12, "Filter op directories"),
                RadioButton(IDC_FILTER_SLOT_FOLDERS, 7, 18, 181, 14,
                            "Toon alleen directories met slots", WS_GROUP | WS_TABSTOP),
                RadioButton(IDC_FILTER_DOCUMENT_FOLDERS, 7, 28, 181, 14,
                            "Toon alleen directories met bestanden/slots"),
                CheckBox(IDC_FILTER_FILE_NAME_ON, 7, 46, 91, 13, "Bestandsnaam", WS_GROUP),
                Edit(IDC_FILTER_FILE_NAME, 7, 60, 181, 13),
                CheckBox(IDC_FILTER_METADATA_ON, 7, 78, 93, 12, "Meta data"),
                Edit(IDC_FILTER_METADATA_VALUE, 7, 92, 181, 13),
                Text(8, 110, 52, 8, "Metadatavelden"),
                {ControlKind::ComboBox, IDC_FILTER_METADATA_FIELD, "", 7, 120, 181, 75,
                 CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
                CheckBox(IDC_FILTER_GREEN_FOLDERS, 7, 134, 181, 12,
                         "Kleur mappen met gefilterde documenten groen"),
                PushButton(IDCANCEL, 7, 149, "Annuleren"),
                PushButton(IDC_FILTER_CLEAR_ALL, 73, 149, "Clear All"),
                PushButton(IDOK, 138, 149, "OK", BS_DEFPUSHBUTTON),
            }};
}

}  // namespace

// The templates are built anew on each call and always come in this fixed order.
std::vector<DialogTemplate> DialogTemplates() {
    return {AboutBox(),          SameFileQuestion(), ButtonPanelForm(), SaveProgressWindow(),
            ProgressWindow(),    AddItemForm(),      ProjectInfo(),     Filter()};
}
