/*
 * Hands the metadata panel's key presses to the handling all panes share.
 */
#include "metadata_panel.h"

#include "pane_keys.h"

void CRightBView::OnKeyDown(UINT key, UINT, UINT) {
    HandlePaneKey(key);
}
