/*
 * Routes every prompt through the installed Prompts object, or through a static QtPrompts made on
 * first use when none is installed. The Show functions wrap it, filling in a default caption and
 * moving the working directory after a file is chosen.
 */
#include "framework/prompts.h"

#include "framework/application.h"
#include "platform/path.h"
#include "framework/qt_prompts.h"
#include "framework/resources.h"

namespace fw {
namespace {

Prompts*& Installed() {
    static Prompts* prompts = nullptr;
    return prompts;
}

// An empty folder, as for a bare file name, leaves the working directory as it is.
void EnterFolderOf(const std::string& path) {
    std::string folder = platform::FolderOf(path);
    if (!folder.empty()) platform::SetCurrentDirectory(folder);
}

}  // namespace

Prompts& CurrentPrompts() {
    static QtPrompts qtPrompts;
    Prompts* installed = Installed();
    return installed ? *installed : qtPrompts;
}

void SetPrompts(Prompts* prompts) {
    Installed() = prompts;
}

int ShowMessageBox(const std::string& text, UINT type, const std::string& caption) {
    std::string shownCaption = caption;
    if (shownCaption.empty()) {
        // Without an application object, the title comes from the string table.
        shownCaption = AfxGetApp() ? AfxGetApp()->GetTitle() : LoadString(AFX_IDS_APP_TITLE);
    }
    return CurrentPrompts().Message(text, shownCaption, type);
}

std::vector<std::string> ShowOpenFilesDialog(const FileDialogRequest& request) {
    std::vector<std::string> files = CurrentPrompts().OpenFiles(request);
    if (!files.empty()) EnterFolderOf(files.front());
    return files;
}

std::string ShowSaveFileDialog(const FileDialogRequest& request) {
    std::string file = CurrentPrompts().SaveFile(request);
    if (!file.empty()) EnterFolderOf(file);
    return file;
}

std::string ShowBrowseFolder(const FolderBrowseRequest& request) {
    return CurrentPrompts().BrowseFolder(request);
}

}  // namespace fw
