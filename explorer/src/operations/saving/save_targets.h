#pragma once
// Asking the user where copies go: the save dialog with the name proposed, and the
// path-length question where the caller asks for it.
#include <string>
#include <vector>

struct document;

// The proposal for a selection: the copies' names of up to ten documents joined by ";", while
// the text is shorter than 512 characters, at most 1023 characters.
std::string SelectionProposal(const std::vector<document*>& docs);

// The export folder for a folder's documents: the save dialog on the folder's name until the
// chosen path passes the path-length question; a final "." is dropped. Empty when cancelled, or
// when the path lies in the open project's folder, which a message refuses.
std::string AskFolderTarget(void* folder);
// The target of a selection: the save dialog on SelectionProposal. Empty when cancelled, or when
// the path lies in the open project's folder, which a message refuses.
std::string AskSelectionTarget(const std::vector<document*>& docs);
// The folder of a project export: the save dialog with no proposal until the chosen path
// passes the path-length question. Empty when cancelled.
std::string AskExportTarget();
