#pragma once
// Which document numbers a file in the store's form lists (the store, its session backup, its
// read and write copies, a kept store), read from its bytes as they stand, without a session:
// fast enough to look through every copy of a large store, and never read into the model.
#include <optional>
#include <set>
#include <string>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"

namespace NUVKernel {

// The numbers of numbers that a document of the file at path (a model path) has as its own:
// the text of an id element. nullopt when the file cannot be read to its end, or does not end
// as a whole store ends: it may then list any of them. progress (when given) is called after
// each megabyte read.
NUVCORE_API std::optional<std::set<std::string>> NumbersListedIn(
    const std::string& path, const std::set<std::string>& numbers,
    ISimpleCallBack* progress = nullptr);

}  // namespace NUVKernel
