#pragma once
// The session every exported function works on.
#include "nuvcore/global_session.h"

namespace NUVKernel::detail {

// The current session, or NULL when none is set.
inline session* CurrentSession() {
    GlobalSession* global = GlobalSession::Instance();
    return global ? global->GetGlobalSession() : nullptr;
}

}  // namespace NUVKernel::detail
