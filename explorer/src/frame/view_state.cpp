/*
 * Defines the frame's view flags, all false at start; ResetViewState clears them along with the
 * six optional-column flags.
 */
#include "frame/view_state.h"

bool pinSelection = false;
bool showHistory = false;
bool insertButtonsHidden = false;
bool menusTrimmed = false;
bool switchingIndexType = false;
bool greenFolders = false;

void ResetViewState() {
    viewVersion = viewFileName = viewFileType = viewFileSize = false;
    viewDateCreation = viewDateLastEdit = false;
    pinSelection = showHistory = insertButtonsHidden = menusTrimmed = false;
    switchingIndexType = false;
    greenFolders = false;
}
