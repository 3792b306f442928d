#pragma once
// Emptying the stored files of documents that have left the project: each file stays, with
// length 0. A stored file keeps its bytes for as long as a document of the current session, or
// of a copy of the store that may be read back, names it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct document;

// The stored file of a document that has left the project, and what every document of that
// stored file holds: its number and its folder path. Two documents may hold one number (two
// program runs on the project took it at the same moment).
struct LeftStoredFile {
    std::string file;  // as nuvGetDocumentPath gives it
    std::string number;
    std::string folder;
};
LeftStoredFile LeftStoredFileOf(document* doc);

// Empties each stored file of files (or makes it empty where there is none) when it is reached
// in its project's doc folder as the open found it (doc_folder.h) through real folders only and
// is a regular file itself: where a folder below doc is a link (a project copied with its links,
// or pointing into another project), or the file is, or doc is a link the open did not follow,
// nothing is followed and nothing outside the project is emptied. A file that cannot be emptied
// is passed over. A folder is opened once for the files of it that follow each other;
// emptied(n) is told after the n-th file. Answers the files left as they stand because what
// stands under their names is no regular file (a link, a pipe, a folder), as the system names
// them.
std::vector<std::string> EmptyStoredFiles(const std::vector<LeftStoredFile>& files,
                                          const std::function<void(std::size_t emptied)>& emptied);

// The stored files of left, each once, that no document of the current session names. going
// (when given) is told now and then while the session's documents are looked through.
std::vector<LeftStoredFile> UnlistedStoredFiles(const std::vector<LeftStoredFile>& left,
                                                const std::function<void()>& going = {});
