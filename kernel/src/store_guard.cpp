#include "store_guard.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "current_session.h"
#include "nuvcore/unread_project_file.h"
#include "platform/file_system.h"
#include "store_files.h"

namespace NUVKernel::detail {
namespace {

// Each protected session with the file that it could not read whole.
std::unordered_map<const session*, std::string>& ProtectedStores() {
    static auto* sessions = new std::unordered_map<const session*, std::string>();
    return *sessions;
}

}  // namespace

bool StoreOrBackupExists(const std::string& storePath) {
    return platform::FileExists(storePath) ||
           platform::FileExists(storePath + kSessionBackupSuffix);
}

void SetStoreProtected(const session* s, const std::string& unreadFile) {
    if (!unreadFile.empty()) {
        ProtectedStores()[s] = unreadFile;
    } else {
        ProtectedStores().erase(s);
    }
}

bool IsStoreProtected(const session* s) {
    return ProtectedStores().count(s) != 0;
}

std::string UnreadFileOf(const session* s) {
    const auto found = ProtectedStores().find(s);
    return found == ProtectedStores().end() ? std::string() : found->second;
}

bool WouldReplaceUnreadStore(const session* s, std::string_view target) {
    if (!IsStoreProtected(s)) return false;
    std::string own(s->storePath, strnlen(s->storePath, kStorePathSize));
    return platform::SameFile(own, target);
}

void ForgetProtectedStores() {
    ProtectedStores().clear();
}

}  // namespace NUVKernel::detail

namespace NUVKernel {

std::string UnreadProjectFile() {
    return detail::UnreadFileOf(detail::CurrentSession());
}

}  // namespace NUVKernel
