#pragma once
// Every file written into a project's doc folder (a stored file, the conversions log) is made
// in one folder of it and renamed into place on the same file system. What a killed add, copy
// or merge leaves half-written lies there, where the next open finds it without walking the
// stored files.
#include <string>

// The temporaries folder of the doc folder that holds path (a stored file's or the conversions
// log's, model form); "" when path holds no "doc", and the new file is then made beside it.
std::string DocTemporariesFolder(const std::string& pathUnderDoc);

// Removes what killed writes left in the temporaries folder of the project folder projectPath
// (ending in a backslash), once older than a write that may still run.
void RemoveStaleDocTemporaries(const std::string& projectPath);
