#pragma once
// An ordinary user's way to look at a document (the document list's double click; an
// administrator edits it in the metadata form): a copy in the copy-out folder, opened with the
// desktop's default application. The metadata form's "Open" shows a file being added the same
// way.
#include <string>

struct document;

// The stored file copied to the copy-out folder under its file name and extension, and that
// copy opened with the desktop's default application. A slot has no file yet: the user is told
// so, and nothing is copied or opened.
void OpenDocumentCopy(document* doc);

// The file being added at path (a path as the user gave it), which has no stored file yet,
// copied to the copy-out folder under doc's name and opened with the desktop's default
// application; nothing is opened when the copy cannot be made, and the user is told.
void OpenAddedFileCopy(document* doc, const std::string& path);
