#pragma once
// The writers' turns of stores that this process holds through a StoreTurn.
#include <string>

#include "store_writers.h"

namespace NUVKernel::detail {

// The writers' file of the store at storePath, locked by a StoreTurn of this process; null
// when none holds it.
StoreWritersFile* HeldStoreTurn(const std::string& storePath);

}  // namespace NUVKernel::detail
