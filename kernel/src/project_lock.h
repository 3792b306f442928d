#pragma once
// The clock of the project lock's throttle. Tests put a controllable tick source in place.
#include <cstdint>

#include "nuvcore/export.h"

namespace NUVKernel::detail {

using TickSource = std::uint32_t (*)();
// null puts the system's tick count back.
void SetLockTickSource(TickSource source);

}  // namespace NUVKernel::detail
