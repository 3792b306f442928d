#pragma once
// Taking documents out of their session's list with one walk of it, however many they are.
#include <functional>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

// Takes docs[0] to docs[count - 1] out of s's document list, in that order, and calls unlinked
// with each right after it left the list, so that whatever unlinked does sees the list as a
// series of single removals leaves it. A document not in the list, or given a second time, is
// passed over. The walk stops once every document is found; each keeps its own next.
void UnlinkDocuments(session* s, document* const* docs, int count,
                     const std::function<void(document*)>& unlinked);

}  // namespace NUVKernel::detail
