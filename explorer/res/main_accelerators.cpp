/*
 * Builds the main frame's shortcut table: each helper packs a modifier set and a virtual-key code
 * with the command id it sends, and MainAccelerators lists the entries under IDR_MAINFRAME, the id
 * the menu and toolbar also use.
 */
#include "res/resource.h"
#include "res/resource_tables.h"

namespace {

// Base flags of every entry: the key is a virtual-key code, so letters are given as upper-case
// characters such as 'N'.
constexpr unsigned char kKey = FVIRTKEY | FNOINVERT;

// The cast is needed because | promotes the flags to int, and brace initialisation refuses a
// narrowing int.
AccelEntry Ctrl(UINT key, UINT command) { return {static_cast<unsigned char>(kKey | FCONTROL), key, command}; }
AccelEntry CtrlShift(UINT key, UINT command) {
    return {static_cast<unsigned char>(kKey | FCONTROL | FSHIFT), key, command};
}
AccelEntry CtrlAlt(UINT key, UINT command) {
    return {static_cast<unsigned char>(kKey | FCONTROL | FALT), key, command};
}
AccelEntry Shift(UINT key, UINT command) { return {static_cast<unsigned char>(kKey | FSHIFT), key, command}; }
AccelEntry Alt(UINT key, UINT command) { return {static_cast<unsigned char>(kKey | FALT), key, command}; }
// No cast here, since kKey is already an unsigned char.
AccelEntry Plain(UINT key, UINT command) { return {kKey, key, command}; }

}  // namespace

AccelResource MainAccelerators() {
    // Copy, cut, paste and undo each have two entries; for instance Ctrl+C and Ctrl+Insert both
    // send ID_EDIT_COPY.
    return {IDR_MAINFRAME,
            {
                Ctrl('N', ID_ADD_DOCUMENTS),
                Ctrl('T', ID_ADD_SLOT),
                Ctrl('S', ID_SAVE_DOCUMENTS),
                Ctrl('I', ID_PROJECT_INFO),
                Ctrl('Q', ID_APP_EXIT),
                CtrlShift('U', ID_EXPAND_ALL_FOLDERS),
                CtrlShift('I', ID_COLLAPSE_ALL_FOLDERS),
                CtrlAlt('I', ID_NEW_FOLDER),
                CtrlAlt('U', ID_NEW_SUBFOLDER),
                Ctrl('O', ID_MOVE_FOLDER_UP),
                Ctrl('L', ID_MOVE_FOLDER_DOWN),
                Ctrl('M', ID_MERGE_PROJECT),
                Ctrl('R', ID_UNDO_ADDITIONS),
                Ctrl('A', ID_ALL_COLUMNS_ON),
                Ctrl('U', ID_ALL_COLUMNS_OFF),
                Ctrl('F', ID_FILTER_SEARCH),
                Ctrl('P', ID_PIN_SELECTION),
                Ctrl('H', ID_HISTORY),
                Ctrl('C', ID_EDIT_COPY),
                Ctrl(VK_INSERT, ID_EDIT_COPY),
                Ctrl('X', ID_EDIT_CUT),
                Shift(VK_DELETE, ID_EDIT_CUT),
                Ctrl('V', ID_EDIT_PASTE),
                Shift(VK_INSERT, ID_EDIT_PASTE),
                Ctrl('Z', ID_EDIT_UNDO),
                Alt(VK_BACK, ID_EDIT_UNDO),
                Plain(VK_F6, ID_NEXT_PANE),
                Shift(VK_F6, ID_PREV_PANE),
            }};
}
