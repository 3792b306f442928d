#pragma once
// "Link File": a document without a file, a slot, gets one.
#include <string>

struct document;
class IDualProgressCallBack;

// The name and extension that "Link File" gives a document for the file at path (a path as
// the user gave it): the file name after the last '/', split at its first '.' unless that is
// its last character (annual.final.pdf gives annual and final.pdf).
struct LinkedName {
    std::string name;
    std::string extension;
};
LinkedName SplitLinkedFileName(const std::string& path);

// Gives doc the file at path: copies it into the store reporting to progress, then gives doc
// its name and extension, times, size and checksum, puts doc into the project's first
// base-index folder and writes the store. A file that cannot be read, or that does not reach
// the store whole, changes nothing. What went wrong is told in one message. True when doc took
// the file. The provisional document of the add session keeps its stored file in the session
// (linkedStoredFile), so that a cancel takes both back.
bool LinkFileToDocument(document* doc, const std::string& path, IDualProgressCallBack& progress);

// After the document that took storedFile by a link has been taken out again: the store is
// written without it, and then storedFile, which no store lists any more, goes. When the store
// cannot be written, it is told and the file stays.
void TakeBackLinkedFile(const std::string& storedFile);
