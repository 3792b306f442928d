#include "panes/folder_tree/folder_name.h"

bool HasForbiddenFolderCharacter(const std::string& name) {
    return name.find_first_of(kForbiddenFolderCharacters) != std::string::npos;
}

std::string StripFolderCount(std::string name) {
    if (name.empty() || name.back() != ')') return name;
    std::size_t open = name.size() - 1;
    while (open > 0 && name[open - 1] >= '0' && name[open - 1] <= '9') --open;
    if (open == 0 || name[open - 1] != '(') return name;
    std::size_t end = open - 1;
    while (end > 1 && name[end - 1] == ' ') --end;
    name.resize(end);
    return name;
}
