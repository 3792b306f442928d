#pragma once
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

// The folder trees of the current session. A "folder" argument or result (void*) is a
// base_index* or a sub_index*; both kinds share one layout.

extern "C" {

// ---- Walking the trees ----
NUVCORE_API int nuvGetBaseIndexListNoRootElements();
NUVCORE_API base_index* nuvGetBaseIndexListRootElement(int i);
NUVCORE_API int nuvGetSubIndexTypeCount();
NUVCORE_API sub_index_type* nuvGetSubIndexType(int i);
NUVCORE_API int nuvGetSubIndexListNoRootElements(sub_index_type* type);
NUVCORE_API sub_index* nuvGetSubIndexListRootElement(sub_index_type* type, int i);
NUVCORE_API int nuvGetIndexListNoChildren(void* folder);
NUVCORE_API void* nuvGetIndexListChild(void* folder, int i);
NUVCORE_API void* nuvGetIndexParent(void* folder);
NUVCORE_API const char* nuvGetIndexListName(void* folder);
NUVCORE_API const char* nuvGetIndexListID(void* folder);
NUVCORE_API const char* nuvGetIndexListDescription(void* folder);
NUVCORE_API base_index* nuvGetFirstBaseIndex();
NUVCORE_API void* nuvGetIndexByName(void* parent, const char* name);

// ---- Editing ----
NUVCORE_API base_index* nuvInsertBaseIndex(const char* name, base_index* parent);
NUVCORE_API sub_index* nuvInsertSubIndex(const char* name, sub_index* parent, sub_index_type* type);
NUVCORE_API void nuvDeleteSubIndex(void* folder);
NUVCORE_API void nuvSetBaseIndexName(void* folder, const char* name);
NUVCORE_API void nuvSetSubIndexName(void* folder, const char* name);
NUVCORE_API void nuvSetIndexExternalSession(void* folder, void* counterpart);

}  // extern "C"
