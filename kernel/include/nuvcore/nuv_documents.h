#pragma once
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

// Documents of the current session: lookup, the facts of the stored file, version links and
// the path of the stored file. A "folder" argument (void*) takes a base_index* or a sub_index*.

extern "C" {

// ---- Lookup ----
NUVCORE_API int nuvGetNoDocuments();
NUVCORE_API document* nuvGetDocument(int n);
NUVCORE_API document* nuvGetFirstDocument();
NUVCORE_API document* nuvGetNextDocument(document* doc);
NUVCORE_API document* nuvGetDocumentExisting(const char* fileName, const char* fileExtension);
NUVCORE_API int nuvGetNoAllDocumentsInSubIndex(void* folder);
NUVCORE_API int nuvGetNoDocumentsInSubIndex(void* folder);
NUVCORE_API document* nuvGetDocumentInSubIndex(void* folder, int n);

// ---- Getters ----
NUVCORE_API const char* nuvGetDocumentFileName(document* doc);
NUVCORE_API const char* nuvGetDocumentFileExtension(document* doc);
NUVCORE_API const char* nuvGetDocumentFileSize(document* doc);
NUVCORE_API const char* nuvGetDocumentCreationDate(document* doc);
NUVCORE_API const char* nuvGetDocumentAccessDate(document* doc);
NUVCORE_API const char* nuvGetDocumentModifyingDate(document* doc);
NUVCORE_API const char* nuvGetDocumentChecksum(document* doc);
NUVCORE_API const char* nuvGetDocumentVersion(document* doc);
NUVCORE_API const char* nuvGetDocumentUniqueId(document* doc);
NUVCORE_API document* nuvGetDocumentNewer(document* doc);
NUVCORE_API document_type* nuvGetDocumentDocumentType(document* doc);
NUVCORE_API base_index* nuvGetDocumentBaseIndex(document* doc);

// ---- Setters: a copy with '<' and '>' replaced by '-'; NULL stores an empty text ----
NUVCORE_API void nuvSetDocumentFileName(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentFileExtension(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentFileSize(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentCreationDate(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentAccessDate(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentModifyingDate(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentChecksum(document* doc, const char* text);
NUVCORE_API void nuvSetDocumentVersion(document* doc, const char* text);
// Also recomputes the newer copy; true when doc is the current version.
NUVCORE_API bool nuvSetDocumentUniqueId(document* doc, const char* text);

// projectRoot + path + number + ".nuv" in a new 512-byte buffer that the caller keeps.
NUVCORE_API char* nuvGetDocumentPath(document* doc);

}  // extern "C"
