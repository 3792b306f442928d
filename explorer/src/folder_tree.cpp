/*
 * Passes the folder tree's key presses to the handler it shares with the document list.
 */
#include "folder_tree.h"

#include "pane_keys.h"

void CLeftView::OnKeyDown(UINT key, UINT, UINT) {
    HandlePaneKey(key);
}
