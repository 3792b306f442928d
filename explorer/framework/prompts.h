#pragma once
// The prompts service: every message box, file dialog and folder browser of the program goes
// through the one service in force. The program uses Qt's dialogs; tests put a scripted
// service in its place.
#include <functional>
#include <string>
#include <vector>

#include "framework/win_types.h"

class CWnd;

namespace fw {

enum class PromptKind { Message, OpenFiles, SaveFile, BrowseFolder };

struct FileDialogRequest {
    std::string title;
    std::string filter;  // pairs of name and patterns, "All Files (*.*)|*.*||"
    std::string defaultExtension;
    std::string fileName;  // the name proposed
    std::string folder;    // the folder shown first; empty: the working directory
    bool multiple = false;
    CWnd* owner = nullptr;
};

struct FolderBrowseRequest {
    std::string title;
    std::string folder;  // the folder selected first; empty: the working directory
    CWnd* owner = nullptr;
    // Told the folder each time the selection changes.
    std::function<void(const std::string& folder)> selectionChanged;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // type: MB_OK, MB_OKCANCEL, MB_YESNO or MB_YESNOCANCEL with an MB_ICON value. Answers
    // IDOK, IDCANCEL, IDYES or IDNO.
    virtual int Message(const std::string& text, const std::string& caption, UINT type) = 0;
    // The chosen files; none when cancelled.
    virtual std::vector<std::string> OpenFiles(const FileDialogRequest& request) = 0;
    // The chosen file; empty when cancelled.
    virtual std::string SaveFile(const FileDialogRequest& request) = 0;
    // The chosen folder; empty when cancelled.
    virtual std::string BrowseFolder(const FolderBrowseRequest& request) = 0;
};

Prompts& CurrentPrompts();
// Puts a service in force; null brings back the program's own.
void SetPrompts(Prompts* prompts);

// A message box; an empty caption gives the application's title.
int ShowMessageBox(const std::string& text, UINT type = MB_OK, const std::string& caption = {});
// The file dialogs leave the working directory at the folder of the chosen file.
std::vector<std::string> ShowOpenFilesDialog(const FileDialogRequest& request);
std::string ShowSaveFileDialog(const FileDialogRequest& request);
std::string ShowBrowseFolder(const FolderBrowseRequest& request);

}  // namespace fw
