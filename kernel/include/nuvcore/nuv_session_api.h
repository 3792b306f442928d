#pragma once
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

// Opening a project, switching sessions, the project information, the history flag and the
// filter settings of the current session.

extern "C" {

// Opens the project into a new current session and returns it, whether or not the files
// could be read. makeCopy leaves the read copy of the store; deleteOld deletes the previous
// session wrapper with the documents it owns.
NUVCORE_API session* nuvSetFile(const char* systematicsPath, const char* storePath,
                                bool makeCopy, bool deleteOld, ISimpleCallBack* callback);
NUVCORE_API void nuvSetSession(session* s, bool deleteOld);

// Points the three arguments at the project-information texts of the current session.
NUVCORE_API void nuvGetProjectInfo(char** info0, char** info1, char** info2);
// Copies each text (at most 255 characters) into its project-information slot.
NUVCORE_API void nuvSetProjectInfo(const char* info0, const char* info1, const char* info2);

NUVCORE_API void nuvSetHistory(bool on);
// 1: folders with documents (301), 2: folders with slots (302), anything else: none (0).
NUVCORE_API void nuvSetFilter(int mode);

// NULL clears the filter; a text is stored as a copy.
NUVCORE_API void nuvSetIndexFilter(const char* text);
NUVCORE_API void nuvSetDocumentFileNameFilter(const char* text);
NUVCORE_API void nuvSetDocumentMetaDataFilter(const char* text);
NUVCORE_API void nuvSetDocumentMetaDataFilterName(const char* text);
NUVCORE_API const char* nuvGetIndexFilter();
NUVCORE_API const char* nuvGetDocumentFileNameFilter();
NUVCORE_API const char* nuvGetDocumentMetaDataFilter();
NUVCORE_API const char* nuvGetDocumentMetaDataFilterName();

}  // extern "C"
