#pragma once
// A benchmark's scratch folder under the temporary folder: made at the first call for its name
// and removed, with everything in it, when the process ends, so that no run leaves its
// generated projects behind.
#include <string>

namespace nuvbench {

// "<temporary folder>nuvbench-<name>-XXXXXX/", the same one for every call with that name;
// throws when it cannot be made.
const std::string& ScratchFolder(const std::string& name);

}  // namespace nuvbench
