#include "store_guard.h"

#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/path.h"

namespace NUVKernel::detail {
namespace {

std::unordered_set<const session*>& ProtectedStores() {
    static auto* sessions = new std::unordered_set<const session*>();
    return *sessions;
}

}  // namespace

void SetStoreProtected(const session* s, bool isProtected) {
    if (isProtected) {
        ProtectedStores().insert(s);
    } else {
        ProtectedStores().erase(s);
    }
}

bool IsStoreProtected(const session* s) {
    return ProtectedStores().count(s) != 0;
}

bool WouldReplaceUnreadStore(const session* s, std::string_view target) {
    if (!IsStoreProtected(s)) return false;
    std::string own(s->storePath, strnlen(s->storePath, kStorePathSize));
    return platform::NativePath(own) == platform::NativePath(target);
}

}  // namespace NUVKernel::detail
