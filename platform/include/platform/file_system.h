#pragma once
// Files and folders. Every path argument may use the model's backslash form.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace platform {

// File times are 100 ns units since 1601-01-01 UTC, as the archive's files record them.
using FileTime = std::uint64_t;

struct FileInfo {
    bool isDirectory = false;
    bool readOnly = false;
    std::uint64_t size = 0;
    FileTime creationTime = 0;  // birth time where the file system keeps one, else change time
    FileTime accessTime = 0;
    FileTime writeTime = 0;
    // The last change of the file's content or status (a write, a rename, a change of its times
    // or permissions), which no program can set back.
    FileTime changeTime = 0;
    // Which file it is: the device and the inode, the same as long as the file is not
    // replaced by another, whatever its name.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Opens a file with a C stdio mode ("r", "wb", "a+" ...). Returns null on failure.
std::FILE* OpenFile(std::string_view path, const char* mode);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
std::optional<FileInfo> Stat(std::string_view path);
// Whether a and b name one file: the same device and inode when both exist, else the same
// absolute path once "." and ".." steps and repeated separators are taken out.
bool SameFile(std::string_view a, std::string_view b);

// Sets last-access and last-write times; a zero value leaves that time as it is.
bool SetFileTimes(std::string_view path, FileTime accessTime, FileTime writeTime);
bool SetReadOnly(std::string_view path, bool readOnly);

// Copies a whole file, keeping its last-write time. With failIfExists an existing target makes
// the copy fail and stays untouched; without it the target is replaced.
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);  // replaces the target
// Creates one folder; fails when it exists or its parent is missing.
bool CreateDirectory(std::string_view path);
// Creates a folder with every missing folder above it; true when it exists afterwards.
bool CreateDirectories(std::string_view path);
bool RemoveDirectory(std::string_view path);
// Gives path the permission bits of like, or, when like does not exist, those of a newly
// created file (0666 less the process's umask).
bool SetFileModeLike(std::string_view path, std::string_view like);

// A new, empty, uniquely named file in folder whose name starts with prefix; returns its path
// (native form), or "" on failure.
std::string TempFileName(std::string_view folder, std::string_view prefix);
// A name beside path that nothing has, for a file kept aside at time: its name with "." + label
// + "-" and that time (local, yyyymmdd-hhmmss) before its extension, and "-2", "-3" ... after the
// time while that name is taken: "sys\12.xml" with "ander-programma" gives
// "sys\12.ander-programma-20261216-085901.xml". In path's form; "" when no name is free.
std::string KeptFileName(std::string_view path, std::string_view label, FileTime time,
                         PathForm form = PathForm::Model);

// Whether name (a file name) is one that KeptFileName gives for path and label at some time.
bool IsKeptFileName(std::string_view path, std::string_view label, std::string_view name,
                    PathForm form = PathForm::Model);

// The folder for temporary files, ending in '/'.
std::string TempDirectory();

}  // namespace platform
