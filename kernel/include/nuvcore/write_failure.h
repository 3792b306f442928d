#pragma once
// Why the kernel could not write a project file.
#include "nuvcore/export.h"

namespace NUVKernel {

// The error the system gave (an errno value) when the last nuvWriteFile answered -1 or the last
// GlobalSession::Set12File could not make the session backup; 0 when no call of the system
// failed, as when nuvWriteFile refuses a store that was not read whole (UnreadProjectFile).
NUVCORE_API int LastWriteError();

}  // namespace NUVKernel
