#pragma once
// Every file written into a project's doc folder (a stored file, the conversions log) is made
// in one folder of it and renamed into place on the same file system. What a killed add, copy
// or merge leaves half-written lies there, where the next open finds it without walking the
// stored files. The program writes there, and removes from there, only in the doc folder as the
// open found it (doc_folder.h) and while its temporaries folder and the folders of the stored
// files are real folders: a link, a file or a pipe in their place (as a copied or unpacked
// project may hold) is never followed, and the user is told.
#include <string>

// The temporaries folder (the system's form) of the doc folder that holds path (a stored
// file's or the conversions log's, model form); "" when path holds no "doc", and the new file
// is then made beside it.
std::string DocTemporariesFolder(const std::string& pathUnderDoc);

// Why files may not be written into the doc folder that holds pathUnderDoc, as the user is
// told: the doc folder's own fault, or which step of the way from it to its temporaries folder,
// or to the folder of pathUnderDoc, is not a real folder, and what it is instead
// ("/p/doc/.temp is geen gewone map, maar een symbolische koppeling."); "" when every step
// there is a real folder or not made yet.
std::string DocFoldersFault(const std::string& pathUnderDoc);

// Whether files may be written into the doc folder for pathUnderDoc; when they may not, the
// user is told why, once until the folders are found sound again.
bool DocFoldersWritable(const std::string& pathUnderDoc);

// The text that tells the user that nothing is stored while fault holds.
std::string NothingStoredText(const std::string& fault);

// Copies the file from over the file to, both of one doc folder (model paths), through a new
// file made in its temporaries folder: to is as it was or a whole copy, and what stood under its
// name is replaced, not written through. A missing from leaves to as it is, and so does a doc
// folder with a fault, where nothing is read or written. False, with platform::LastFailure
// telling why, when the copy was not made.
bool CopyWithinDocFolder(const std::string& from, const std::string& to);

// Removes what killed writes left in the temporaries folder of the doc folder of the project
// folder projectPath (ending in a backslash), once older than a write that may still run; tells
// the user when the doc folder or its temporaries folder is not a real folder of the project,
// and then removes nothing.
void RemoveStaleDocTemporaries(const std::string& projectPath);

// Nothing told yet, as at program start.
void ResetDocTemporariesState();
