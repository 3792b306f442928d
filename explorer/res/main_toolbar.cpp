/*
 * Lists the button command ids of the main toolbar and of the metadata form's tree toolbar;
 * ID_SEPARATOR entries split the buttons into groups.
 */
#include "res/resource.h"
#include "res/resource_tables.h"

// The metadata form's toolbar over its folder tree.
ToolbarResource TreeToolbar() {
    return {IDR_TREE_TOOLBAR, 16, 15, {ID_TREE_EXPAND, ID_TREE_COLLAPSE}};
}

ToolbarResource MainToolbar() {
    // Each button's tooltip is the text after '\n' in its StringTable entry, looked up by the same
    // id.
    return {IDR_MAINFRAME, 16, 15,
            {
                ID_ADD_DOCUMENTS, ID_ADD_SLOT, ID_SAVE_DOCUMENTS, ID_DELETE_DOCUMENTS,
                ID_PROJECT_INFO, ID_EXIT_AT_ONCE,
                ID_SEPARATOR,
                ID_EXPAND_ALL_FOLDERS, ID_COLLAPSE_ALL_FOLDERS,
                ID_SEPARATOR,
                ID_PIN_SELECTION, ID_FILTER_BUTTON, ID_HISTORY,
                ID_SEPARATOR,
                ID_NEW_FOLDER, ID_NEW_SUBFOLDER, ID_MOVE_FOLDER_UP, ID_MOVE_FOLDER_DOWN,
            }};
}
