#pragma once
// The rules for a folder name that the user typed in the folder tree.
#include <string>

// The characters that a folder name may not hold, in the order that the message names them.
inline constexpr char kForbiddenFolderCharacters[] = "\\/:*?\"<>|";

bool HasForbiddenFolderCharacter(const std::string& name);

// The name without the document count that its label showed: a closing bracket at the end,
// preceded by digits and an opening bracket, goes with the blanks before it; the first
// character is never removed as a blank.
std::string StripFolderCount(std::string name);
