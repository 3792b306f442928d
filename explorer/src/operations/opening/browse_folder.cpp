/*
 * Builds folder browsers that record each selection in the shared browsedFolder, and runs one to
 * get the folder chosen.
 */
#include "operations/opening/browse_folder.h"

#include "operations/project/project_state.h"
#include "platform/path.h"

int BrowseFolderCallback(fw::FolderBrowseRequest* dialog, BrowseEvent event,
                         const std::string& folder) {
    switch (event) {
    case BrowseEvent::Initialized:
        if (dialog) dialog->folder = platform::CurrentDirectory();
        break;
    case BrowseEvent::SelectionChanged:
        // An empty path, meaning the selection has no file-system folder, leaves browsedFolder as
        // it was.
        if (!folder.empty()) browsedFolder = folder;
        break;
    }
    return 0;
}

fw::FolderBrowseRequest BrowseRequestWithCallback(const std::string& title) {
    fw::FolderBrowseRequest request;
    request.title = title;
    // Called directly with Initialized so the request starts at the working directory; only this
    // event uses the dialog.
    BrowseFolderCallback(&request, BrowseEvent::Initialized, std::string());
    request.selectionChanged = [](const std::string& folder) {
        BrowseFolderCallback(nullptr, BrowseEvent::SelectionChanged, folder);
    };
    return request;
}

std::string ChooseFolder(const std::string& title) {
    const std::string chosen = fw::ShowBrowseFolder(BrowseRequestWithCallback(title));
    if (chosen.empty()) return chosen;
    // The folder chosen is the one last selected.
    BrowseFolderCallback(nullptr, BrowseEvent::SelectionChanged, chosen);
    return browsedFolder;
}
