#pragma once
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

extern "C" {

// Writes the current session's store to path (NULL: its storePath), then the write copy
// (extension "cpy"). onlyFiltered keeps only the documents passing the document filter.
// 0 when the store was written; -1 on any failure, with the old file left as it was.
NUVCORE_API int nuvWriteFile(int ignored, const char* path, bool onlyFiltered);

}  // extern "C"
