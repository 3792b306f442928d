#pragma once
// The prompts service of the program: Qt's message boxes and file dialogs.
#include <QString>

#include "framework/prompts.h"

namespace fw {

class QtPrompts : public Prompts {
public:
    int Message(const std::string& text, const std::string& caption, UINT type) override;
    std::vector<std::string> OpenFiles(const FileDialogRequest& request) override;
    std::string SaveFile(const FileDialogRequest& request) override;
    std::string BrowseFolder(const FolderBrowseRequest& request) override;
};

// A filter of the "name|patterns|name|patterns||" form as Qt writes it.
QString QtFileFilter(const std::string& filter);

}  // namespace fw
