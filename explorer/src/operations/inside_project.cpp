/*
 * Reads the open project's folder from the global session and tests whether a chosen path is that
 * folder or lies inside it.
 */
#include "operations/inside_project.h"

#include <cstring>

#include "nuvcore/global_session.h"
#include "nuvcore/model.h"
#include "platform/native_file.h"
#include "platform/path.h"

std::string OpenProjectRoot() {
    const session* current = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    // strnlen bounded by the array's size keeps the read inside projectRoot even when it holds no
    // terminating NUL.
    return current ? std::string(current->projectRoot,
                                 strnlen(current->projectRoot, sizeof current->projectRoot))
                   : std::string();
}

bool InsideOpenProject(const std::string& target) {
    const std::string root = OpenProjectRoot();
    return !root.empty() && platform::LiesWithinFolder(target, platform::NativePath(root));
}
