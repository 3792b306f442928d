#pragma once
// Questions about all folders, or all documents of a folder, answered in one walk where the
// per-position functions walk the whole list on every call.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel {

// Fills out with what nuvGetDocumentInSubIndex(folder, 0), (folder, 1), ... return, at most
// max entries, and answers how many it filled. The per-position function walks the document
// list from its head on every call; a list of a large folder takes them all at once here.
NUVCORE_API int GetDocumentsInSubIndex(void* folder, document** out, int max);

// Sets documents[f], for every folder f of either kind that holds visible documents, to what
// nuvGetDocumentInSubIndex(f, 0), (f, 1), ... return; a folder missing from it holds none.
// One walk of the session's documents serves a whole tree.
NUVCORE_API void GetDocumentsInAllFolders(
    std::unordered_map<const void*, std::vector<document*>>& documents);

// Sets folders to the folders whose lists, as nuvGetDocumentInSubIndex gives them, hold doc:
// each folder once for every list of the document that refers to it, those of its base-index
// list first; none when its type is switched off, when it is superseded while history is off
// or when it fails the document filter.
NUVCORE_API void GetFoldersHoldingDocument(const document* doc, std::vector<const void*>& folders);

// Sets out to what nuvGetDocument(0), (1), ... return: every document that passes the
// document filter, from the head of the list.
NUVCORE_API void GetFilteredDocuments(std::vector<document*>& out);

// Sets counts to what nuvGetNoDocumentsInSubIndex gives for every folder, of either kind, that
// holds visible documents (a folder missing from it counts 0), from one walk of the session's
// documents: labelling a whole tree then costs documents + folders, not their product.
NUVCORE_API void CountDocumentsInFolders(std::unordered_map<const void*, int>& counts);

// A number that moves on whenever what the functions above and nuvGetNoDocumentsInSubIndex and
// nuvGetDocumentInSubIndex answer may have changed, for any folder of any session: a document
// linked, unlinked, placed in or taken out of a folder, retyped, given another file name, id or
// values; a document type switched on or off; the element types changed; the history flag or
// a document filter set; a project read or another session made current. Answers taken from
// one walk of the documents stay true while it stands still. Records changed by hand, past the
// kernel's functions, do not move it.
NUVCORE_API std::uint64_t FolderDocumentsStamp();

// Sets children[f], for every folder f that has child folders shown under the current folder
// filter kind, to what nuvGetIndexListChild(f, 0), (f, 1), ... return; a folder missing from
// it has none.
NUVCORE_API void GetAllIndexListChildren(
    std::unordered_map<const void*, std::vector<void*>>& children);

}  // namespace NUVKernel
