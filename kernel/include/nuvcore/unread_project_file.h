#pragma once
// Whether the current session holds all that its project's files hold.
#include <string>

#include "nuvcore/export.h"

namespace NUVKernel {

// The file of the current session's project that nuvSetFile could not read whole: the
// systematics or the store (as it was given them), or the store when it is missing while its
// session backup is there. The session may then lack what the files hold, so nuvWriteFile never
// writes it over that store. Empty when both files were read whole, when the project has no
// store to lose, and without a current session.
NUVCORE_API std::string UnreadProjectFile();

}  // namespace NUVKernel
