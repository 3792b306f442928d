#pragma once
// The exported C interface of the kernel library: every nuv... function, by family.
// All functions work on the current session of NUVKernel::GlobalSession.
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

#include "nuvcore/nuv_session_api.h"    // opening projects, sessions, project info, filters
#include "nuvcore/nuv_documents.h"      // document lookup, getters and setters, paths
#include "nuvcore/nuv_document_life.h"  // document life and indexing
#include "nuvcore/nuv_index_tree.h"     // index tree and folder editing
#include "nuvcore/nuv_store_writer.h"   // writing the store file
#include "nuvcore/nuv_element_lines.h"  // element lines, multi-document table, type access
