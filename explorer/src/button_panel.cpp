/*
 * A form view for the button panel whose key presses go to HandlePaneKey.
 */
#include "button_panel.h"

#include "pane_keys.h"
#include "resource.h"

CTst005::CTst005() : CFormView(IDD_BUTTON_PANEL) {}

void CTst005::OnKeyDown(UINT key, UINT, UINT) {
    HandlePaneKey(key);
}
