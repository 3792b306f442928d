#pragma once
// The view state that the main frame keeps or toggles; all false at start.

// The six optional columns of the document list (frame/optional_columns.h says what else
// each one is known by).
extern bool viewVersion;
extern bool viewFileName;
extern bool viewFileType;
extern bool viewFileSize;
extern bool viewDateCreation;
extern bool viewDateLastEdit;

extern bool pinSelection;         // the selection is pinned
extern bool showHistory;          // older versions are shown
extern bool insertButtonsHidden;  // the toolbar's two folder-insert buttons are hidden
extern bool menusTrimmed;         // the one trimming of commands by role is done
extern bool switchingIndexType;   // SelectIndexType is running

// The filter dialog's choice to colour the folders that hold visible documents green.
extern bool greenFolders;

// Everything above as at the start of the program.
void ResetViewState();
