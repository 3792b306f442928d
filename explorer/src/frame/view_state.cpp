#include "frame/view_state.h"

bool viewVersion = false;
bool viewFileName = false;
bool viewFileType = false;
bool viewFileSize = false;
bool viewDateCreation = false;
bool viewDateLastEdit = false;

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
