#pragma once
// Whether a place the user chose for copies lies in the open project's folder, or in the real
// folder its doc links to, where nothing of the user's is written: a copy there could take the
// place of a stored file, the store or any other file of the project.
#include <string>

// The open project's folder (the session's projectRoot, model form, ending in a backslash);
// empty without a project.
std::string OpenProjectRoot();

// The folder of the open project (the system's form) that target (a path as the user chose
// it), or the folder it would be made in, is or lies in: the project's folder, or the real
// folder its doc links to, told by the folders' identities, whatever links or mounts lead
// there; "" for none, and without a project.
std::string OpenProjectFolderHolding(const std::string& target);

// Whether OpenProjectFolderHolding names a folder for target.
bool InsideOpenProject(const std::string& target);
