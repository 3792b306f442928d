#pragma once
// Files named by paths in the system's own form: paths the user gave (a file dialog, a drop, a
// folder browser) and temporary files. They are used exactly as they stand; a '\' in them is
// part of a Linux file name, not a separator. The model's backslash paths go through
// file_system.h, which maps them once and then lands here.
#include <cstdio>
#include <optional>
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_system.h"

namespace platform {

class RealFolder;

// Opens a file with a C stdio mode ("r", "wb", "a+" ...). Returns null on failure, also for
// what is no regular file (a folder, a pipe, a device): the open never waits for a pipe.
std::FILE* OpenNativeFile(const std::string& path, const char* mode);
// True when fd, opened with O_NONBLOCK so that the open did not wait for a pipe, is a regular
// file; the flag is then cleared, and st holds the file's facts. Otherwise the failure is kept
// (EISDIR; EINVAL for a pipe, a device or a socket).
bool OpenedRegularFile(int fd, struct stat& st);
std::optional<FileInfo> StatNative(const std::string& path);
// The facts of the open file fd.
std::optional<FileInfo> StatOpenFile(int fd);
// True for a regular file.
bool NativeFileExists(const std::string& path);
// True when something that is not a regular file stands under the name, links followed: a
// folder, a named pipe, a device, a socket. Reading it may wait for ever or never end.
bool NotARegularFile(const std::string& path);
// Which side of a failed copy failed: the source could not be opened or read (or is no regular
// file), or the target could not be made or written.
enum class CopyFailure { None, Source, Target };
// Copies a whole file, keeping its last-write time. With failIfExists an existing target makes
// the copy fail and stays untouched; without it the target is replaced. A failure's side goes
// to failure when one is given; source gets the facts of the file copied, as it was opened.
bool CopyNativeFile(const std::string& from, const std::string& to, bool failIfExists,
                    CopyFailure* failure = nullptr, FileInfo* source = nullptr);
// Told the bytes of a copy made so far, after each of its blocks of some megabytes.
using CopyProgress = std::function<void(std::uint64_t copied)>;
// Copies the regular file from, as its path leads, to a new file of that name in folder, which
// it makes, keeping its last-write time: whatever stands under the name makes the copy fail
// (EEXIST), and nothing there is written through. Copying many files into a tree this way
// costs fewer calls each than CopyNativeFile does. A failure's side goes to failure when one is
// given; a failed copy removes the file it made. progress, when given, is told the bytes copied.
bool CopyNativeFileInto(const std::string& from, const RealFolder& folder, const std::string& name,
                        CopyFailure* failure = nullptr, const CopyProgress& progress = {});

// Copies the whole file open as from (from its start, whatever its offset) to the new file to
// (a temporary file of this process, emptied first), keeping its last-write time.
bool CopyOpenNativeFile(int from, const std::string& to);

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
// Renames a file or a folder unless something is there under the new name already.
bool RenameNativeUnlessExists(const std::string& from, const std::string& to);
// Swaps the names of two entries (files, folders or links) in one step, so that there is no
// moment at which either name is free; Unsupported where the file system cannot.
enum class Exchange { Done, Unsupported, Failed };
Exchange ExchangeNativeEntries(const std::string& a, const std::string& b);
// True when anything is there under the name, a symbolic link that leads nowhere included.
bool NativeEntryExists(const std::string& path);
// True when a symbolic link stands under the name itself.
bool NativeLinkExists(const std::string& path);
// The path with every symbolic link, "." and ".." resolved; empty when it does not exist.
std::string NativeRealPath(const std::string& path);
// Whether path, or the folder it would be made in, is the folder folder or lies below it. The
// folders are told apart by what they are (device and inode), from the nearest folder of path
// that is there up to the root, so that no link, bind mount or other spelling of a path passes
// for another place.
bool LiesWithinFolder(const std::string& path, const std::string& folder);
// Whether a and b are one and the same folder, told by what it is (device and inode).
bool SameNativeFolder(const std::string& a, const std::string& b);
// Removes a folder with everything in it; symbolic links are removed, never followed.
bool RemoveNativeTree(const std::string& path);
// Puts everything written to the file system that holds path on the disk, in one call.
bool SyncNativeFileSystem(const std::string& path);
// Gives path the permission bits of like, or, when like does not exist, those of a newly
// created file (0666 less the process's umask).
bool SetNativeFileModeLike(const std::string& path, const std::string& like);
// A new, empty, uniquely named file in folder whose name starts with prefix; returns its path,
// or "" on failure.
std::string NativeTempFileName(const std::string& folder, const std::string& prefix);
// The same for a new, empty folder, which only this user may enter until
// SetNativeDirectoryModeAsNew opens it.
std::string NativeTempDirectoryName(const std::string& folder, const std::string& prefix);
// Gives a folder the permission bits of a folder CreateNativeDirectory makes (0777 less the
// process's umask).
bool SetNativeDirectoryModeAsNew(const std::string& path);

}  // namespace platform
