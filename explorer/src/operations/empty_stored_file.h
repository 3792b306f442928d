#pragma once
// Emptying the stored files of documents that have left the project: each file stays, with
// length 0. A stored file keeps its bytes for as long as a document of the current session, or
// of a copy of the store that may be read back, names it.
#include <string>
#include <vector>

struct document;

// Opens the file for writing, which empties it (or creates it empty); a file that cannot be
// opened is passed over.
void EmptyStoredFile(const std::string& path);

// The stored file of a document that has left the project, and what every document of that
// stored file holds: its number and its folder path. Two documents may hold one number (two
// program runs on the project took it at the same moment).
struct LeftStoredFile {
    std::string file;  // as nuvGetDocumentPath gives it
    std::string number;
    std::string folder;
};
LeftStoredFile LeftStoredFileOf(document* doc);

// The files of left, each once, that no document of the current session names.
std::vector<std::string> UnlistedStoredFiles(const std::vector<LeftStoredFile>& left);
