#pragma once
// The session every exported function works on.
#include "nuvcore/global_session.h"

namespace NUVKernel::detail {

// The current session, or NULL when none is set.
inline session* CurrentSession() {
    GlobalSession* global = GlobalSession::Instance();
    return global ? global->GetGlobalSession() : nullptr;
}

// Deletes the current session's wrapper and every wrapper let go since, with what they own:
// no session is current after.
void ReleaseSessionWrappers();

}  // namespace NUVKernel::detail
