#pragma once
// Every file written into a project's doc folder (a stored file, the conversions log) is made
// in one folder of it and renamed into place on the same file system. What a killed add, copy
// or merge leaves half-written lies there, where the next open finds it without walking the
// stored files. The program writes there, and removes from there, only while doc, its
// temporaries folder and the folders of the stored files are real folders of the project: a
// link, a file or a pipe in their place (as a copied or unpacked project may hold) is never
// followed, and the user is told.
#include <string>

// The temporaries folder of the doc folder that holds path (a stored file's or the conversions
// log's, model form); "" when path holds no "doc", and the new file is then made beside it.
std::string DocTemporariesFolder(const std::string& pathUnderDoc);

// Which step of the way from the project folder to the doc folder's temporaries folder, or to
// the folder of pathUnderDoc, is not a real folder, and what it is instead, as the user is told
// ("/p/doc/.temp is geen gewone map, maar een symbolische koppeling."); "" when every step
// there is a real folder or not made yet.
std::string DocFoldersFault(const std::string& pathUnderDoc);

// Whether files may be written into the doc folder for pathUnderDoc; when they may not, the
// user is told why, once until the folders are found sound again.
bool DocFoldersWritable(const std::string& pathUnderDoc);

// Removes what killed writes left in the temporaries folder of the project folder projectPath
// (ending in a backslash), once older than a write that may still run; tells the user when that
// folder is not a real folder of the project, and then removes nothing.
void RemoveStaleDocTemporaries(const std::string& projectPath);

// Nothing told yet, as at program start.
void ResetDocTemporariesState();
