#pragma once
// The callback of the folder browsers that remember the folder chosen last in browsedFolder.
#include <string>

#include "framework/prompts.h"

enum class BrowseEvent {
    Initialized,       // the dialog is up: it selects the working directory
    SelectionChanged,  // folder is the file-system path of the new selection; empty: none
};

// Always 0. The dialog is needed for Initialized only.
int BrowseFolderCallback(fw::FolderBrowseRequest* dialog, BrowseEvent event,
                         const std::string& folder);

// A folder browser with the title whose selections reach BrowseFolderCallback.
fw::FolderBrowseRequest BrowseRequestWithCallback(const std::string& title);
// Shows that folder browser; the folder chosen, which is then also browsedFolder, or empty
// when the user cancels.
std::string ChooseFolder(const std::string& title);
