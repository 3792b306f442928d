#pragma once
// Whether a place the user chose for copies lies in the open project's folder, where nothing of
// the user's is written: a copy there could take the place of a stored file, the store or any
// other file of the project.
#include <string>

// The open project's folder (the session's projectRoot, model form, ending in a backslash);
// empty without a project.
std::string OpenProjectRoot();

// Whether target (a path as the user chose it), or the folder it would be made in, is the open
// project's folder or lies in it, told by the folders' identities, whatever links or mounts
// lead there. False without a project.
bool InsideOpenProject(const std::string& target);
