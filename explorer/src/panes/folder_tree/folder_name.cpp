/*
 * Tells whether a typed folder name holds any character of kForbiddenFolderCharacters.
 */
#include "panes/folder_tree/folder_name.h"

bool HasForbiddenFolderCharacter(const std::string& name) {
    return name.find_first_of(kForbiddenFolderCharacters) != std::string::npos;
}
