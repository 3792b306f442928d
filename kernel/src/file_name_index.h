#pragma once
// The documents of each session by file name and extension, so that finding a file's
// documents costs no walk of the whole document list.
//
// The functions that link, unlink or rename a document report it here. A session's index is
// built at its first question, and built again whenever the head of its document list is not
// the one the index last saw (a store read, a list linked by hand) or a document it lists no
// longer carries the name it is listed under.
#include <vector>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

// The first document from the head of s's list with exactly this file name and extension
// (byte by byte) whose newer is NULL; NULL when there is none.
document* FirstCurrentWithFile(session* s, const char* name, const char* extension);
// Whether some document of s has exactly this file name and extension.
bool HoldsFile(session* s, const char* name, const char* extension);
// The documents of s with exactly this file name and extension, head first.
std::vector<document*> DocumentsWithFile(session* s, const char* name, const char* extension);

// doc was just put at the head of s's document list.
void NoteDocumentLinked(session* s, document* doc);
// doc was just taken out of s's document list.
void NoteDocumentUnlinked(session* s, document* doc);
// doc's fileName or fileExtension was just given a new text, in whichever session it is.
void NoteFileNameChanged(document* doc);

// Drops the index of every session.
void ForgetFileNameIndices();

}  // namespace NUVKernel::detail
