#pragma once
// Keys that every pane handles alike.
#include "framework/win_types.h"

// The key F asks the main frame for the filter dialog.
void HandlePaneKey(UINT key);
