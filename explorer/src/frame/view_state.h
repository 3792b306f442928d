#pragma once
// The view state that the main frame keeps or toggles; all false at start.

// The flags of the six optional columns of the document list, with the rest of the columns'
// table.
#include "operations/opening/optional_columns.h"

extern bool pinSelection;         // the selection is pinned
extern bool showHistory;          // older versions are shown
extern bool insertButtonsHidden;  // the toolbar's two folder-insert buttons are hidden
extern bool menusTrimmed;         // the one trimming of commands by role is done
extern bool switchingIndexType;   // SelectIndexType is running

// The filter dialog's choice to colour the folders that hold visible documents green.
extern bool greenFolders;

// Everything above as at the start of the program.
void ResetViewState();
