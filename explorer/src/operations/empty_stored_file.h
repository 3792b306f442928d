#pragma once
// Emptying the stored file of a document that has left the project: the file stays, with
// length 0.
#include <string>

// Opens the file for writing, which empties it (or creates it empty); a file that cannot be
// opened is passed over.
void EmptyStoredFile(const std::string& path);
