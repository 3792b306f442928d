/*
 * Maps the program's paths to native ones with NativePath and hands each operation to the
 * native-file layer, adding comparison of paths, setting of file times and the read-only flag, and
 * names for files kept aside. A kept name carries a label and a local timestamp between a file's
 * stem and its extension. KeptFileName makes the first free one, and IsKeptFileName recognises its
 * shape. Failures are recorded through Failed.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/path.h"

namespace platform {

std::FILE* OpenFile(std::string_view path, const char* mode) {
    return OpenNativeFile(NativePath(path), mode);
}

bool FileExists(std::string_view path) {
    return NativeFileExists(NativePath(path));
}

bool DirectoryExists(std::string_view path) {
    return NativeDirectoryExists(NativePath(path));
}

std::optional<FileInfo> Stat(std::string_view path) {
    return StatNative(NativePath(path));
}

bool SameFile(std::string_view a, std::string_view b) {
    struct stat first {};
    struct stat second {};
    // When both paths exist, identity is device and inode, so hard links and different spellings
    // match; otherwise the absolute, lexically normalised paths are compared, which resolves no
    // links.
    if (::stat(NativePath(a).c_str(), &first) == 0 && ::stat(NativePath(b).c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    auto normal = [](std::string_view path) {
        return std::filesystem::path(AbsolutePath(path)).lexically_normal();
    };
    return normal(a) == normal(b);
}

static struct timespec ToTimespec(FileTime t) {
    struct timespec ts {};
    // A time of 0 becomes UTIME_OMIT, leaving that time of the file unchanged.
    if (t == 0) {
        ts.tv_nsec = UTIME_OMIT;
        return ts;
    }
    std::int64_t ticks = static_cast<std::int64_t>(t) -
                         kFileTimeUnixEpochSeconds * static_cast<std::int64_t>(kFileTimeTicksPerSecond);
    std::int64_t seconds = ticks / static_cast<std::int64_t>(kFileTimeTicksPerSecond);
    std::int64_t rest = ticks % static_cast<std::int64_t>(kFileTimeTicksPerSecond);
    // Division truncates toward zero, so a time before the Unix epoch borrows a second: ticks −5
    // give seconds −1 and a rest just under a full second, keeping tv_nsec non-negative.
    if (rest < 0) {
        rest += kFileTimeTicksPerSecond;
        --seconds;
    }
    ts.tv_sec = static_cast<std::time_t>(seconds);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return ts;
}

bool SetFileTimes(std::string_view path, FileTime accessTime, FileTime writeTime) {
    struct timespec times[2] = {ToTimespec(accessTime), ToTimespec(writeTime)};
    // Flags of 0 follow a link at path and set the times of its target.
    return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0 || Failed();
}

bool SetReadOnly(std::string_view path, bool readOnly) {
    std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return Failed();
    // 07777 keeps the permission bits with setuid, setgid and sticky; read-only clears every write
    // bit, while making the file writable adds only the owner's.
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(native.c_str(), mode) == 0 || Failed();
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
    return CopyNativeFile(NativePath(from), NativePath(to), failIfExists);
}

bool DeleteFile(std::string_view path) {
    return DeleteNativeFile(NativePath(path));
}

bool RenameFile(std::string_view from, std::string_view to) {
    return RenameNativeFile(NativePath(from), NativePath(to));
}

bool CreateDirectory(std::string_view path) {
    return CreateNativeDirectory(NativePath(path));
}

bool CreateDirectories(std::string_view path) {
    return CreateNativeDirectories(NativePath(path));
}

bool RemoveDirectory(std::string_view path) {
    return RemoveNativeDirectory(NativePath(path));
}

bool SetFileModeLike(std::string_view path, std::string_view like) {
    return SetNativeFileModeLike(NativePath(path), NativePath(like));
}

namespace {

// The path without its file name's extension, and the extension with its dot.
std::pair<std::string_view, std::string_view> StemAndExtension(std::string_view path,
                                                               PathForm form) {
    // nameStart is where the file name begins, so a dot in a folder name, as in "logs.d/data",
    // gives no extension.
    const std::size_t nameStart = path.size() - FileNameOf(path, form).size();
    std::size_t dot = path.rfind('.');
    // A name that starts with its only '.' (".store") has no extension.
    if (dot == std::string_view::npos || dot <= nameStart) dot = path.size();
    return {path.substr(0, dot), path.substr(dot)};
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string KeptFileName(std::string_view path, std::string_view label, FileTime time,
                         PathForm form) {
    // How many files kept aside within one second get a name each.
    constexpr int kMaxKeptPerSecond = 1000;
    const auto [stemOfPath, extension] = StemAndExtension(path, form);
    const CalendarTime t = LocalTime(time);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    const std::string stem = std::string(stemOfPath) + "." + std::string(label) + "-" + stamp;
    for (int n = 1; n <= kMaxKeptPerSecond; ++n) {
        // For "/d/data.log" and label "old" the first try is "/d/data.old-yyyymmdd-hhmmss.log",
        // the next adds "-2" before ".log", and so on up to 1000.
        const std::string name =
            stem + (n > 1 ? "-" + std::to_string(n) : "") + std::string(extension);
        // The name returned keeps the caller's form; only the existence check uses the native
        // spelling.
        const std::string native = form == PathForm::Native ? name : NativePath(name);
        // NativeEntryExists uses lstat, so a link, even a dangling one, takes a name too.
        if (!NativeEntryExists(native)) return name;
    }
    // An empty name means all 1000 names of that second are taken.
    return std::string();
}

bool IsKeptFileName(std::string_view path, std::string_view label, std::string_view name,
                    PathForm form) {
    // Only path's file name is used, so name is compared as a bare file name with no folder.
    const std::string fileName(FileNameOf(path, form));
    const auto [stemOfPath, extension] = StemAndExtension(fileName, form);
    const std::string head = std::string(stemOfPath) + "." + std::string(label) + "-";
    if (name.size() < head.size() + extension.size() || !name.starts_with(head) ||
        !name.ends_with(extension)) {
        return false;
    }
    // yyyymmdd-hhmmss, then -n for the second and later names of one second.
    const std::string_view stamp =
        name.substr(head.size(), name.size() - head.size() - extension.size());
    // Only the shape is checked, 8 digits, '-' and 6 digits; the digits need not form a real date.
    if (stamp.size() < 15 || !AllDigits(stamp.substr(0, 8)) || stamp[8] != '-' ||
        !AllDigits(stamp.substr(9, 6))) {
        return false;
    }
    const std::string_view count = stamp.substr(15);
    // Nothing after the stamp, or '-' followed by digits as in "-2", is accepted; "-" alone or
    // "-x" is refused.
    return count.empty() || (count[0] == '-' && AllDigits(count.substr(1)));
}

std::string TempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp, and the result always ends in '/'.
    std::string result = (dir && *dir) ? dir : "/tmp";
    if (result.back() != '/') result += '/';
    return result;
}

std::string TempFileName(std::string_view folder, std::string_view prefix) {
    // NativeTempFileName creates the file with mkstemp and closes it, so the name returned already
    // exists on disk; it is empty on failure.
    return NativeTempFileName(NativePath(folder), std::string(prefix));
}

}  // namespace platform
