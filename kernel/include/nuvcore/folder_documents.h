#pragma once
// The visible documents of a folder fetched in one walk of the session's documents.
#include <unordered_map>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel {

// Fills out with what nuvGetDocumentInSubIndex(folder, 0), (folder, 1), ... return, at most
// max entries, and answers how many it filled. The per-position function walks the document
// list from its head on every call; a list of a large folder takes them all at once here.
NUVCORE_API int GetDocumentsInSubIndex(void* folder, document** out, int max);

// Sets counts to what nuvGetNoDocumentsInSubIndex gives for every folder, of either kind, that
// holds visible documents (a folder missing from it counts 0), from one walk of the session's
// documents: labelling a whole tree then costs documents + folders, not their product.
NUVCORE_API void CountDocumentsInFolders(std::unordered_map<const void*, int>& counts);

}  // namespace NUVKernel
