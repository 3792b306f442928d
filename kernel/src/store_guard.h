#pragma once
// Sessions whose store file exists but was not read completely (no root element, cut off, or
// not reached because the systematics could not be read). Their model lacks what the file
// holds, so the store file itself must never be replaced from it.
#include <string_view>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {

void SetStoreProtected(const session* s, bool isProtected);
bool IsStoreProtected(const session* s);
// True when writing to target would replace the store of s that was not read completely.
bool WouldReplaceUnreadStore(const session* s, std::string_view target);

}  // namespace NUVKernel::detail
