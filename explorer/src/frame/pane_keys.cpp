/*
 * Sends the main frame the filter command when any pane gets the key F.
 */
#include "frame/pane_keys.h"

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"

void HandlePaneKey(UINT key) {
    if (key == 'F' && pMainFrame) pMainFrame->SendMessage(ID_FILTER);
}
