/*
 * An F key in any pane sends the filter command to the main frame.
 */
#include "pane_keys.h"

#include "main_frame.h"
#include "pane_pointers.h"
#include "private_messages.h"

void HandlePaneKey(UINT key) {
    if (key == 'F' && pMainFrame) pMainFrame->SendMessage(ID_FILTER);
}
