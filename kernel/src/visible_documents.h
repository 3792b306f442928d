#pragma once
// The visible documents of a folder, shared by the per-folder document lists and the folder
// filter kinds.
#include "nuvcore/model.h"

namespace NUVKernel::detail {

// How often doc counts among the visible documents of folder (a base_index* or sub_index*):
// once for each of its two reference lists that refers to the folder, and 0 when its type is
// switched off, when it is superseded while history is off, or when it fails the filter.
int VisibleCount(const session* s, const document* doc, const void* folder);

}  // namespace NUVKernel::detail
