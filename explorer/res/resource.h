#pragma once
// The ids of the explorer's resources and commands.
#include "framework/win_types.h"

// Menu, shortcut table, toolbar and document template of the main frame; also the toolbar's
// bitmap.
constexpr UINT IDR_MAINFRAME = 128;

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_SAME_FILE = 149;     // "Bestand bestaat reeds"
constexpr UINT IDD_PROJECT_INFO = 151;  // the project's information and systematics
constexpr UINT IDD_BUTTON_PANEL = 163;  // the button panel's form, empty
constexpr UINT IDD_SAVE_PROGRESS = 164;  // the one-bar window of a save job
constexpr UINT IDD_FILTER = 165;        // "Filter / Zoeken"
constexpr UINT IDD_PROGRESS = 170;      // the two-bar progress window

// The bar of the save job's window.
constexpr UINT IDC_SAVE_PROGRESS_BAR = 1054;

// Controls of the progress window.
constexpr UINT IDC_PROGRESS_TASK = 1060;
constexpr UINT IDC_PROGRESS_STEP_LABEL = 1061;
constexpr UINT IDC_PROGRESS_STEP = 1062;
constexpr UINT IDC_PROGRESS_TOTAL_LABEL = 1063;
constexpr UINT IDC_PROGRESS_TOTAL = 1059;

// Controls of the filter dialog.
constexpr UINT IDC_FILTER_FOLDERS = 1094;          // "Filter op directories"
constexpr UINT IDC_FILTER_SLOT_FOLDERS = 1059;     // "Toon alleen directories met slots"
constexpr UINT IDC_FILTER_DOCUMENT_FOLDERS = 1058; // "Toon alleen directories met bestanden/slots"
constexpr UINT IDC_FILTER_FILE_NAME_ON = 1047;     // "Bestandsnaam"
constexpr UINT IDC_FILTER_FILE_NAME = 1057;
constexpr UINT IDC_FILTER_METADATA_ON = 1048;      // "Meta data"
constexpr UINT IDC_FILTER_METADATA_VALUE = 1045;
constexpr UINT IDC_FILTER_METADATA_FIELD = 1056;
constexpr UINT IDC_FILTER_GREEN_FOLDERS = 1049;
constexpr UINT IDC_FILTER_CLEAR_ALL = 1055;

// Controls of the project info dialog.
constexpr UINT IDC_INFO_PROJECT_NAME = 1050;
constexpr UINT IDC_INFO_PROJECT_CODE = 1051;
constexpr UINT IDC_INFO_DEPARTMENT = 1052;
constexpr UINT IDC_INFO_SYSTEMATICS = 1006;

// Controls of the same-file question.
constexpr UINT IDC_SAME_FILE_NAME = 1045;
constexpr UINT IDC_SAME_FILE_EQUAL = 1095;      // "... en is exact gelijk"
constexpr UINT IDC_SAME_FILE_DIFFERENT = 1096;  // "... maar is verschillend"
constexpr UINT IDC_SAME_FILE_LOCATIONS = 1006;
constexpr UINT IDC_SAME_FILE_IGNORE = 1088;
constexpr UINT IDC_SAME_FILE_IGNORE_ALL = 1089;
constexpr UINT IDC_SAME_FILE_NEW_VERSION = 1086;
constexpr UINT IDC_SAME_FILE_NEW_FILE = 1087;

// Bitmaps.
constexpr UINT IDB_SPLASH = 172;  // the splash screen's banner, 500 by 87
constexpr UINT IDB_LOCKED = 173;  // the icon of documents without a file
// The folder tree's images: closed and open folders, plain (yellow), red and green.
constexpr UINT IDB_FOLDER_CLOSED = 137;
constexpr UINT IDB_FOLDER_CLOSED_RED = 147;
constexpr UINT IDB_FOLDER_CLOSED_GREEN = 167;
constexpr UINT IDB_FOLDER_OPEN = 152;
constexpr UINT IDB_FOLDER_OPEN_RED = 153;
constexpr UINT IDB_FOLDER_OPEN_GREEN = 166;

// Status bar pane of the document count.
constexpr UINT ID_INDICATOR_COUNT = 174;

// Commands of the menu bar, the toolbar and the shortcut keys.
constexpr UINT ID_ADD_DOCUMENTS = 57601;
constexpr UINT ID_ADD_SLOT = 32831;
constexpr UINT ID_SAVE_DOCUMENTS = 61454;
constexpr UINT ID_DELETE_DOCUMENTS = 32911;
constexpr UINT ID_PROJECT_INFO = 32833;
constexpr UINT ID_CHANGE_INDEX = 32929;
constexpr UINT ID_CHANGE_TYPE = 32930;
constexpr UINT ID_EXPAND_ALL_FOLDERS = 32879;
constexpr UINT ID_COLLAPSE_ALL_FOLDERS = 32878;
constexpr UINT ID_NEW_FOLDER = 32788;
constexpr UINT ID_NEW_SUBFOLDER = 32789;
constexpr UINT ID_IMPORT_CSV_FOLDERS = 32931;
constexpr UINT ID_MOVE_FOLDER_UP = 32904;
constexpr UINT ID_MOVE_FOLDER_DOWN = 32905;
constexpr UINT ID_MERGE_PROJECT = 32882;
constexpr UINT ID_EXPORT_PROJECT = 32922;
constexpr UINT ID_UNDO_ADDITIONS = 32896;
constexpr UINT ID_TOGGLE_INSERT_BUTTONS = 32822;
constexpr UINT ID_ALL_COLUMNS_ON = 32866;
constexpr UINT ID_ALL_COLUMNS_OFF = 32867;
constexpr UINT ID_COLUMN_VERSION = 32834;
constexpr UINT ID_COLUMN_FILENAME = 32840;
constexpr UINT ID_COLUMN_FILETYPE = 32835;
constexpr UINT ID_COLUMN_FILESIZE = 32841;
constexpr UINT ID_COLUMN_DATE_CREATION = 32842;
constexpr UINT ID_COLUMN_DATE_LASTEDIT = 32837;
constexpr UINT ID_FILTER_SEARCH = 32881;
constexpr UINT ID_PIN_SELECTION = 32843;
constexpr UINT ID_HISTORY = 32844;
constexpr UINT ID_FILTER_BUTTON = 32883;
constexpr UINT ID_EXIT_AT_ONCE = 32933;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_UNDO = 57643;

// The metadata form "Documenten", its tree's toolbar and their controls.
constexpr UINT IDD_ADD_ITEM = 131;
constexpr UINT IDR_TREE_TOOLBAR = 154;
constexpr UINT ID_TREE_EXPAND = 32845;    // every folder of the form's tree opened
constexpr UINT ID_TREE_COLLAPSE = 32877;  // every folder of the form's tree closed
constexpr UINT IDC_FORM_TREE = 1001;
constexpr UINT IDC_FORM_INDEX_TYPE = 1083;
constexpr UINT IDC_FORM_DOCUMENT_TYPE = 1084;
constexpr UINT IDC_FORM_TYPE_DESCRIPTION = 1049;
constexpr UINT IDC_FORM_GENERAL = 1035;
constexpr UINT IDC_FORM_UNIQUE_ID_LABEL = 1031;
constexpr UINT IDC_FORM_UNIQUE_ID = 1033;
constexpr UINT IDC_FORM_VERSION_LABEL = 1032;
constexpr UINT IDC_FORM_VERSION = 1034;
constexpr UINT IDC_FORM_FILE_NAME_LABEL = 1007;
constexpr UINT IDC_FORM_FILE_NAME = 1026;
constexpr UINT IDC_FORM_FILE_TYPE_LABEL = 1022;
constexpr UINT IDC_FORM_FILE_TYPE = 1028;
constexpr UINT IDC_FORM_FILE_SIZE_LABEL = 1023;
constexpr UINT IDC_FORM_FILE_SIZE = 1027;
constexpr UINT IDC_FORM_CREATED_LABEL = 1024;
constexpr UINT IDC_FORM_CREATED = 1029;
constexpr UINT IDC_FORM_MODIFIED_LABEL = 1025;
constexpr UINT IDC_FORM_MODIFIED = 1030;
// The form's element lines, from the top: a label, an edit and a check box each.
constexpr int kFormElementLines = 12;
constexpr UINT IDC_FORM_LINE_LABELS[kFormElementLines] = {1002, 1008, 1009, 1010, 1011, 1012,
                                                          1013, 1014, 1040, 1041, 1043, 1044};
constexpr UINT IDC_FORM_LINE_EDITS[kFormElementLines] = {1003, 1016, 1015, 1018, 1017, 1019,
                                                         1020, 1021, 1036, 1037, 1038, 1039};
constexpr UINT IDC_FORM_LINE_CHECKS[kFormElementLines] = {1065, 1066, 1067, 1068, 1071, 1072,
                                                          1073, 1074, 1075, 1076, 1077, 1078};
// The form's buttons; "OK for ALL" has the cancel id, so Escape and the close box give it.
constexpr UINT IDC_FORM_OPEN = 1052;
constexpr UINT IDC_FORM_OK_FOR_ALL = 2;
constexpr UINT IDC_FORM_OK_FOR_ALL_ZIP = 6;
constexpr UINT IDC_FORM_LINK_FILE = 1042;
constexpr UINT IDC_FORM_CANCEL = 1085;

// Strings whose ids carry the one-character tooltips of the index levels and document types.
constexpr UINT ID_INDEX_LEVEL_TIPS[] = {32784, 32785, 32786, 32787, 32794, 32795, 32796, 32797, 32798};
constexpr UINT ID_DOCUMENT_TYPE_TIPS[] = {32790, 32791, 32792, 32793, 32815, 32816, 32817, 32818, 32819};

// Registers every table above with the framework.
void RegisterNuvResources();
