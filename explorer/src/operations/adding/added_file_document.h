#pragma once
// The document that a file being added (the add session's fileFacts) goes into.

// Makes the file's document: always a new one, which as a new version of the current document of
// the same name and extension takes the metadata of that document. It takes the file's facts,
// and under "OK for ALL" the metadata of the batch's document before it, and becomes the add
// session's currentDocument, provisional. False, with nothing made and the session as it was,
// after telling the user why the project cannot take the file: no base-index folder, no
// document type, or a stored-file path that is too long.
bool ChooseDocumentForFile();

// True when the project has a document type; otherwise the user is told that it has none. A
// document without a type would be left out of the store.
bool DocumentTypesPresent();

// The longest path of a stored file that a new document may have.
constexpr int kLongestStoredFilePath = 256;
