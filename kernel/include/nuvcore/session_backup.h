#pragma once
// The session backup of a store and its read copy, made of the bytes the session read: both
// are the store as the open read it, even where another program run wrote the store between
// the backup's copy and the read.
#include <string>

#include "nuvcore/export.h"

namespace NUVKernel {

// Puts a whole copy of the store at storePath over its session backup (storePath + "~"), as
// the answers to the restore question renew it; false when it could not be made, with the
// backup left as it was.
NUVCORE_API bool RenewSessionBackup(const std::string& storePath);

// After the read of the open: when the session backup that this process made or renewed of the
// store at storePath (GlobalSession::Set12File, RenewSessionBackup) was copied from another file
// than the current session then read, the backup is replaced by the read copy, which was made
// of the bytes read. True when the backup is of the file read, or there is nothing to match;
// false when it could not be replaced.
NUVCORE_API bool MatchSessionBackupToRead(const std::string& storePath);

}  // namespace NUVKernel
