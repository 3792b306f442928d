#pragma once
// The ids of the explorer's resources and commands.
#include "framework/win_types.h"

// Menu, shortcut table, toolbar and document template of the main frame; also the toolbar's
// bitmap.
constexpr UINT IDR_MAINFRAME = 128;

// Dialogs.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_BUTTON_PANEL = 163;  // the button panel's form, empty
constexpr UINT IDD_SAVE_PROGRESS = 164;  // the one-bar window of a save job
constexpr UINT IDD_PROGRESS = 170;      // the two-bar progress window

// The bar of the save job's window.
constexpr UINT IDC_SAVE_PROGRESS_BAR = 1054;

// Controls of the progress window.
constexpr UINT IDC_PROGRESS_TASK = 1060;
constexpr UINT IDC_PROGRESS_STEP_LABEL = 1061;
constexpr UINT IDC_PROGRESS_STEP = 1062;
constexpr UINT IDC_PROGRESS_TOTAL_LABEL = 1063;
constexpr UINT IDC_PROGRESS_TOTAL = 1059;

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

// Strings whose ids carry the one-character tooltips of the index levels and document types.
constexpr UINT ID_INDEX_LEVEL_TIPS[] = {32784, 32785, 32786, 32787, 32794, 32795, 32796, 32797, 32798};
constexpr UINT ID_DOCUMENT_TYPE_TIPS[] = {32790, 32791, 32792, 32793, 32815, 32816, 32817, 32818, 32819};

// Registers every table above with the framework.
void RegisterNuvResources();
