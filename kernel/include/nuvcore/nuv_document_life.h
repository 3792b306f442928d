#pragma once
#include <string>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

// Creating, unlinking, copying and retyping documents, and placing them in folders.

extern "C" {

NUVCORE_API document* nuvInsertDocument(document_type* type);
NUVCORE_API void nuvRemoveDocument(document* doc);
// Copies doc (of the current session) into target; NULL when target has no matching type.
NUVCORE_API document* nuvCopyDocument(session* target, document* doc);
NUVCORE_API void nuvUpdateDocumentType(document* doc, document_type* type);
NUVCORE_API bool nuvChangeDocumentTypeState(document_type* type);
NUVCORE_API bool nuvGetDocumentTypeState(document_type* type);

NUVCORE_API void nuvSetDocumentBaseIndex(document* doc, base_index* folder);
// Toggles the reference to folder; see the documentation for the node returned.
NUVCORE_API sub_index_reference* nuvSetDocumentSubIndex(document* doc, sub_index* folder);
NUVCORE_API void nuvClearDocumentSubIndices(document* doc);
NUVCORE_API bool nuvCheckDocumentBaseIndex(document* doc, base_index* folder);
NUVCORE_API bool nuvCheckDocumentSubIndex(document* doc, sub_index* folder);
// target takes source's folder reference lists themselves (shared, not copied).
NUVCORE_API void nuvCopyDocumentIndex(document* target, document* source);

}  // extern "C"

namespace NUVKernel {

// nuvRemoveDocument of docs[0] to docs[count - 1], in that order, with one walk of the
// document list where each nuvRemoveDocument walks it from its head. progress (when given) is
// told after each document, and now and then while a walk of all documents lasts that a removal
// needs (the first index of their file names): the documents removed and walked of those to
// remove and to walk.
NUVCORE_API void RemoveDocuments(document* const* docs, int count,
                                 ICountCallBack* progress = nullptr);

// The folder (model form, below the project folder: "doc\00\00\00\") that the stored file of
// the next document inserted into the current session goes in, unless that number's file is
// there already and a later number is taken; "" without a session.
NUVCORE_API std::string NextDocumentFolder();

}  // namespace NUVKernel
