#pragma once
// The basic types and numbers of the framework: message parameters, the system messages the
// framework sends itself, answers of message boxes, virtual keys, styles and states.
#include <cstdint>

using UINT = unsigned int;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD_PTR = std::uintptr_t;  // item data of list, combo and tree controls

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr UINT LOWORD(WPARAM w) { return static_cast<UINT>(w & 0xFFFF); }
constexpr UINT HIWORD(WPARAM w) { return static_cast<UINT>((w >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(UINT low, UINT high) { return (WPARAM(high) << 16) | (low & 0xFFFF); }

// System messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_DROPFILES = 0x0233;

// WM_ACTIVATE states.
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;

// WM_SIZE kinds.
constexpr UINT SIZE_RESTORED = 0;

// Control notification codes (high word of WM_COMMAND's wParam). They report what the user
// did; the program's own changes (setting a text, a selection, a check) are not reported.
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT LBN_SELCHANGE = 1;

class CWnd;

// The header of every WM_NOTIFY message; lParam points at it, wParam is idFrom.
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};

// WM_NOTIFY codes.
constexpr UINT NM_CLICK = 0U - 2U;
constexpr UINT TVN_SELCHANGED = 0U - 400U - 2U;

// Answers of list and combo boxes for a missing item or a failed call.
constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

// Message box types, icons and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNORMAL = 1;

// Virtual keys (letters and digits are their upper-case ASCII codes).
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F12 = 0x7B;

// Accelerator flags.
constexpr unsigned char FVIRTKEY = 0x01;
constexpr unsigned char FNOINVERT = 0x02;
constexpr unsigned char FSHIFT = 0x04;
constexpr unsigned char FCONTROL = 0x08;
constexpr unsigned char FALT = 0x10;

// Toolbar button states.
constexpr UINT TBSTATE_CHECKED = 0x01;
constexpr UINT TBSTATE_ENABLED = 0x04;
constexpr UINT TBSTATE_HIDDEN = 0x08;

// Control bar alignment and docking sides.
constexpr UINT CBRS_ALIGN_LEFT = 0x1000;
constexpr UINT CBRS_ALIGN_TOP = 0x2000;
constexpr UINT CBRS_ALIGN_RIGHT = 0x4000;
constexpr UINT CBRS_ALIGN_BOTTOM = 0x8000;
constexpr UINT CBRS_ALIGN_ANY = 0xF000;

// Menu flags.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;

// Window, button and static styles used by templates and control creation.
constexpr UINT WS_CHILD = 0x40000000;
constexpr UINT WS_VISIBLE = 0x10000000;
constexpr UINT WS_BORDER = 0x00800000;
constexpr UINT WS_POPUP = 0x80000000;
constexpr UINT WS_CAPTION = 0x00C00000;
constexpr UINT WS_SYSMENU = 0x00080000;
constexpr UINT WS_TABSTOP = 0x00010000;
constexpr UINT WS_GROUP = 0x00020000;
constexpr UINT WS_DISABLED = 0x08000000;
constexpr UINT WS_VSCROLL = 0x00200000;
constexpr UINT WS_HSCROLL = 0x00100000;
constexpr UINT DS_MODALFRAME = 0x0080;

constexpr UINT BS_PUSHBUTTON = 0x0000;
constexpr UINT BS_DEFPUSHBUTTON = 0x0001;
constexpr UINT BS_CHECKBOX = 0x0002;
constexpr UINT BS_AUTOCHECKBOX = 0x0003;
constexpr UINT BS_RADIOBUTTON = 0x0004;
constexpr UINT BS_AUTORADIOBUTTON = 0x0009;
constexpr UINT BS_TYPEMASK = 0x000F;

constexpr UINT SS_LEFT = 0x0000;
constexpr UINT SS_CENTER = 0x0001;
constexpr UINT SS_RIGHT = 0x0002;
constexpr UINT SS_TYPEMASK = 0x001F;
constexpr UINT SS_NOPREFIX = 0x0080;
constexpr UINT SS_SUNKEN = 0x1000;

constexpr UINT ES_LEFT = 0x0000;
constexpr UINT ES_CENTER = 0x0001;
constexpr UINT ES_RIGHT = 0x0002;
constexpr UINT ES_MULTILINE = 0x0004;
constexpr UINT ES_AUTOVSCROLL = 0x0040;
constexpr UINT ES_AUTOHSCROLL = 0x0080;
constexpr UINT ES_READONLY = 0x0800;
constexpr UINT ES_WANTRETURN = 0x1000;

constexpr UINT CBS_SIMPLE = 0x0001;
constexpr UINT CBS_DROPDOWN = 0x0002;
constexpr UINT CBS_DROPDOWNLIST = 0x0003;
constexpr UINT CBS_TYPEMASK = 0x0003;
constexpr UINT CBS_AUTOHSCROLL = 0x0040;
constexpr UINT CBS_SORT = 0x0100;

constexpr UINT LBS_NOTIFY = 0x0001;
constexpr UINT LBS_SORT = 0x0002;
constexpr UINT LBS_MULTIPLESEL = 0x0008;
constexpr UINT LBS_USETABSTOPS = 0x0080;
constexpr UINT LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr UINT LBS_EXTENDEDSEL = 0x0800;
constexpr UINT LBS_NOSEL = 0x4000;

constexpr UINT TVS_HASBUTTONS = 0x0001;
constexpr UINT TVS_HASLINES = 0x0002;
constexpr UINT TVS_LINESATROOT = 0x0004;
constexpr UINT TVS_SHOWSELALWAYS = 0x0020;
constexpr UINT TVS_INFOTIP = 0x0800;

// Check states of buttons and command states.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// Framework ids.
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// Command ids the framework answers itself.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_NEXT_PANE = 0xE150;
constexpr UINT ID_PREV_PANE = 0xE151;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;

// Framework strings.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
