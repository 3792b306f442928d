#include "store_guard.h"

#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/file_system.h"
#include "store_files.h"

namespace NUVKernel::detail {
namespace {

std::unordered_set<const session*>& ProtectedStores() {
    static auto* sessions = new std::unordered_set<const session*>();
    return *sessions;
}

}  // namespace

bool StoreOrBackupExists(const std::string& storePath) {
    return platform::FileExists(storePath) ||
           platform::FileExists(storePath + kSessionBackupSuffix);
}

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
    return platform::SameFile(own, target);
}

}  // namespace NUVKernel::detail
