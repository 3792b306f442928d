#pragma once
// Sessions whose store file exists but was not read completely (no root element, cut off, an
// element passed over, or not reached because the systematics could not be read whole), and
// sessions whose store is missing while its session backup is there. Their model lacks what
// the files hold, so the store file itself must never be written from it.
#include <string>
#include <string_view>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {

// Whether the store file or its session backup exists.
bool StoreOrBackupExists(const std::string& storePath);
// Protects the store of s because unreadFile, a file of its project, was not read whole; an
// empty name lifts the protection.
void SetStoreProtected(const session* s, const std::string& unreadFile);
bool IsStoreProtected(const session* s);
// The file for which the store of s is protected; empty when it is not.
std::string UnreadFileOf(const session* s);
// True when writing to target would write the protected store of s, under whatever spelling
// of its path.
bool WouldReplaceUnreadStore(const session* s, std::string_view target);

// Lifts the protection of every session.
void ForgetProtectedStores();

}  // namespace NUVKernel::detail
