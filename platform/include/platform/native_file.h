#pragma once
// Files named by paths in the system's own form: paths the user gave (a file dialog, a drop, a
// folder browser) and temporary files. They are used exactly as they stand; a '\' in them is
// part of a Linux file name, not a separator. The model's backslash paths go through
// file_system.h, which maps them once and then lands here.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace platform {

// Opens a file with a C stdio mode ("r", "wb", "a+" ...). Returns null on failure.
std::FILE* OpenNativeFile(const std::string& path, const char* mode);
std::optional<FileInfo> StatNative(const std::string& path);
// True for a regular file.
bool NativeFileExists(const std::string& path);
// Copies a whole file, keeping its last-write time. With failIfExists an existing target makes
// the copy fail and stays untouched; without it the target is replaced.
bool CopyNativeFile(const std::string& from, const std::string& to, bool failIfExists);

bool DeleteNativeFile(const std::string& path);
// True for a folder.
bool NativeDirectoryExists(const std::string& path);
// Creates one folder; fails when it exists or its parent is missing.
bool CreateNativeDirectory(const std::string& path);
// Creates a folder with every missing folder above it; true when it exists afterwards.
bool CreateNativeDirectories(const std::string& path);
// Removes an empty folder.
bool RemoveNativeDirectory(const std::string& path);
bool RenameNativeFile(const std::string& from, const std::string& to);  // replaces the target
// Gives path the permission bits of like, or, when like does not exist, those of a newly
// created file (0666 less the process's umask).
bool SetNativeFileModeLike(const std::string& path, const std::string& like);
// A new, empty, uniquely named file in folder whose name starts with prefix; returns its path,
// or "" on failure.
std::string NativeTempFileName(const std::string& folder, const std::string& prefix);

}  // namespace platform
