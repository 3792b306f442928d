#pragma once
// What the document list's double click does with a document; the operations come with the
// copy-out of stored files and the metadata form.
struct document;

// For an ordinary user: the stored file copied to the copy-out folder under its file name and
// extension, and that copy opened with the desktop's default application.
void OpenDocumentCopy(document* doc);
// For an administrator: an edit of this one document in the metadata form, shown modally.
void EditDocumentMetadata(document* doc);
