#pragma once
// The private window messages of the explorer. They are sent synchronously with both
// parameters 0 unless noted. The numbers 0x8010-0x8071 equal the ids of the matching strings
// and commands.
#include "framework/win_types.h"
#include "operations/opening/optional_columns.h"

// From the button panel to the frame: the index levels 0 to 6 and the document types 0 to 10.
constexpr UINT ID_INDEX_TYPE_1 = 0x8010;
constexpr UINT ID_INDEX_TYPE_2 = 0x8011;
constexpr UINT ID_INDEX_TYPE_3 = 0x8012;
constexpr UINT ID_INDEX_TYPE_4 = 0x8013;
constexpr UINT ID_INDEX_TYPE_5 = 0x801A;
constexpr UINT ID_INDEX_TYPE_6 = 0x801B;
constexpr UINT ID_INDEX_TYPE_7 = 0x801C;
constexpr UINT ID_DOCUMENT_TYPE_A = 0x8016;
constexpr UINT ID_DOCUMENT_TYPE_B = 0x8017;
constexpr UINT ID_DOCUMENT_TYPE_C = 0x8018;
constexpr UINT ID_DOCUMENT_TYPE_D = 0x8019;
constexpr UINT ID_DOCUMENT_TYPE_E = 0x802F;
constexpr UINT ID_DOCUMENT_TYPE_F = 0x8030;
constexpr UINT ID_DOCUMENT_TYPE_G = 0x8031;
constexpr UINT ID_DOCUMENT_TYPE_H = 0x8032;
constexpr UINT ID_DOCUMENT_TYPE_I = 0x8033;
constexpr UINT ID_DOCUMENT_TYPE_J = 0x8066;
constexpr UINT ID_DOCUMENT_TYPE_K = 0x8067;

constexpr UINT kIndexTypeMessages[] = {ID_INDEX_TYPE_1, ID_INDEX_TYPE_2, ID_INDEX_TYPE_3,
                                       ID_INDEX_TYPE_4, ID_INDEX_TYPE_5, ID_INDEX_TYPE_6,
                                       ID_INDEX_TYPE_7};
constexpr UINT kDocumentTypeMessages[] = {
    ID_DOCUMENT_TYPE_A, ID_DOCUMENT_TYPE_B, ID_DOCUMENT_TYPE_C, ID_DOCUMENT_TYPE_D,
    ID_DOCUMENT_TYPE_E, ID_DOCUMENT_TYPE_F, ID_DOCUMENT_TYPE_G, ID_DOCUMENT_TYPE_H,
    ID_DOCUMENT_TYPE_I, ID_DOCUMENT_TYPE_J, ID_DOCUMENT_TYPE_K};

// From the start-up to the frame: the command "Toevoegen" for an administrator.
constexpr UINT ID_VIEW_ADD_BUTTONS = 0x8036;
// From every pane to the frame on the key F: the filter command.
constexpr UINT ID_FILTER = 0x8071;

// Between the frame and the panes.
constexpr UINT ID_MENU_INDICES = 0xF007;        // wParam: the index level
constexpr UINT ID_CHANGE_TEXT = 0xF008;
constexpr UINT ID_SELECTION_CHANGED = 0xF009;
constexpr UINT ID_UPDATE_CONTENT = 0xF00A;      // wParam: 0, or the folder chosen in the tree
constexpr UINT ID_INSERT_SUBFOLDER = 0xF00B;
constexpr UINT ID_INSERT_FOLDER = 0xF00C;
constexpr UINT ID_UPDATE_COLUMNS = 0xF00D;
constexpr UINT ID_SAVE_DOCUMENTS_AS = 0xF00E;
constexpr UINT ID_UPDATE_FOLDERS = 0xF00F;
constexpr UINT ID_REUPDATE_CONTENT = 0xF010;
constexpr UINT ID_HIDE = 0xF011;
constexpr UINT ID_EXPAND_ALL = 0xF012;
constexpr UINT ID_SHOW_SELECTED_IN_TREE = 0xF013;
constexpr UINT ID_PINNING = 0xF014;
constexpr UINT ID_CHANGE_SIZE = 0xF015;
constexpr UINT ID_COLLAPSE_ALL = 0xF016;        // wParam: the index level (not used)
constexpr UINT ID_REFRESH_CONTENT = 0xF017;
// ID_VIEW_COLUMN_... (0xF01E-0xF023) toggle the optional columns:
// operations/opening/optional_columns.h.
constexpr UINT ID_PANES_CREATED = 0xF024;
constexpr UINT ID_UPDATE_STATUS_COUNT = 0xF025;
