#pragma once
// The rules for a folder name that the user typed in the folder tree.
#include <string>

// The characters that a folder name may not hold, in the order that the message names them.
inline constexpr char kForbiddenFolderCharacters[] = "\\/:*?\"<>|";

bool HasForbiddenFolderCharacter(const std::string& name);
