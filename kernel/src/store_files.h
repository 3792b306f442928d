#pragma once
// The files beside a store: its session backup, its read copy and its write copy, each made
// through a replacement file so that it is either its old self or a whole copy; and the new
// files that writes of them left behind when their process was killed.
#include <string>

#include "platform/file_system.h"

namespace NUVKernel::detail {

// The session backup of a store: its path followed by this.
constexpr const char* kSessionBackupSuffix = "~";
// The project's lock file: the store's path followed by this.
constexpr const char* kLockFileSuffix = ".lock";

// path with the extension of its file name replaced by extension ("sys\12.xml" gives
// "sys\12.rcp"); a file name without one gets "." and extension appended. A '.' in a folder
// name is no extension.
std::string StoreCopyName(const std::string& path, const char* extension);

// A name beside the store that no file has, for the store of another program run last written
// at writeTime: its name with ".ander-programma-" and that time (local, yyyymmdd-hhmmss)
// before its extension, and "-2", "-3" ... after the time while such a file exists: sys\12.xml
// gives sys\12.ander-programma-20261216-085901.xml. "" when no name is free.
std::string KeptStoreName(const std::string& storePath, platform::FileTime writeTime);

// Whether fileName is a name that KeptStoreName gives for the store at storePath.
bool IsKeptStoreName(const std::string& storePath, const std::string& fileName);

// Removes what killed writes of the store, its backup and its copies, the lock file and the
// writers' file left behind once it is older than a lock file stays fresh (30 minutes); a write
// that may still run is left alone.
void RemoveStaleStoreWrites(const std::string& storePath);

}  // namespace NUVKernel::detail
