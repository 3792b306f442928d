#pragma once
// Keys that every pane handles alike.
#include "framework/win_types.h"

// The key F asks the main frame for the filter dialog.
void HandlePaneKey(UINT key);

// The Delete key pressed alone: with Shift, Ctrl or Alt held it deletes nothing.
bool IsPlainDelete(UINT key);
