#pragma once
// The document filter of a session: the file-name test (with the slots-only filter kind) and
// the metadata test. The document lists, the folder filters and the filtered store write all
// ask this one predicate.
#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {

// Case-sensitive match of text against pattern: "*rest" matches texts ending in rest,
// "head*" texts starting with head, any other pattern texts that contain it. Null counts as "".
bool MatchWildcard(const char* text, const char* pattern);

// Whether doc passes the filter settings of s (file-name test and metadata test).
bool PassesDocumentFilter(const session* s, const document* doc);

}  // namespace NUVKernel::detail
