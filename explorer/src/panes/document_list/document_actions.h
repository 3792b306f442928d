#pragma once
// What the document list's double click does with a document for an ordinary user; an
// administrator edits it in the metadata form.
struct document;

// The stored file copied to the copy-out folder under its file name and extension, and that
// copy opened with the desktop's default application. A slot has no file yet: the user is told
// so, and nothing is copied or opened.
void OpenDocumentCopy(document* doc);
