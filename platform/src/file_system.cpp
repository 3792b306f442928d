#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/path.h"

namespace platform {

std::FILE* OpenFile(std::string_view path, const char* mode) {
    return std::fopen(NativePath(path).c_str(), mode);
}

bool FileExists(std::string_view path) {
    struct stat st {};
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st {};
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static FileTime FromTimespec(const struct timespec& t) {
    return FileTimeFromUnix(t.tv_sec, t.tv_nsec);
}

std::optional<FileInfo> Stat(std::string_view path) {
    std::string native = NativePath(path);
    FileInfo info;
    struct statx sx {};
    if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
        info.isDirectory = S_ISDIR(sx.stx_mode);
        info.readOnly = (sx.stx_mode & S_IWUSR) == 0;
        info.size = sx.stx_size;
        auto fromStatx = [](const struct statx_timestamp& t) {
            return FileTimeFromUnix(static_cast<std::time_t>(t.tv_sec), t.tv_nsec);
        };
        info.accessTime = fromStatx(sx.stx_atime);
        info.writeTime = fromStatx(sx.stx_mtime);
        info.creationTime = (sx.stx_mask & STATX_BTIME) ? fromStatx(sx.stx_btime)
                                                        : fromStatx(sx.stx_ctime);
        return info;
    }
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return std::nullopt;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.readOnly = (st.st_mode & S_IWUSR) == 0;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.accessTime = FromTimespec(st.st_atim);
    info.writeTime = FromTimespec(st.st_mtim);
    info.creationTime = FromTimespec(st.st_ctim);
    return info;
}

static struct timespec ToTimespec(FileTime t) {
    struct timespec ts {};
    if (t == 0) {
        ts.tv_nsec = UTIME_OMIT;
        return ts;
    }
    std::int64_t ticks = static_cast<std::int64_t>(t) -
                         kFileTimeUnixEpochSeconds * static_cast<std::int64_t>(kFileTimeTicksPerSecond);
    std::int64_t seconds = ticks / static_cast<std::int64_t>(kFileTimeTicksPerSecond);
    std::int64_t rest = ticks % static_cast<std::int64_t>(kFileTimeTicksPerSecond);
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
    return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

bool SetReadOnly(std::string_view path, bool readOnly) {
    std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return false;
    mode_t mode = st.st_mode & 07777;
    mode = readOnly ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::chmod(native.c_str(), mode) == 0;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
    std::string source = NativePath(from);
    std::string target = NativePath(to);
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int out = ::open(target.c_str(), flags, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { ok = false; break; }
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) { ok = false; break; }
            done += w;
        }
        if (!ok) break;
    }
    ::close(in);
    if (ok) {
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    ok = (::close(out) == 0) && ok;
    return ok;
}

bool DeleteFile(std::string_view path) {
    return ::unlink(NativePath(path).c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool CreateDirectory(std::string_view path) {
    return ::mkdir(NativePath(path).c_str(), 0777) == 0;
}

bool CreateDirectories(std::string_view path) {
    std::string native = NativePath(path);
    for (std::size_t at = 1; at <= native.size(); ++at) {
        if (at == native.size() || native[at] == '/') {
            std::string prefix = native.substr(0, at);
            if (!prefix.empty() && !DirectoryExists(prefix)) ::mkdir(prefix.c_str(), 0777);
        }
    }
    return DirectoryExists(native);
}

bool RemoveDirectory(std::string_view path) {
    return ::rmdir(NativePath(path).c_str()) == 0;
}

bool SetFileModeLike(std::string_view path, std::string_view like) {
    struct stat st {};
    mode_t mode;
    if (::stat(NativePath(like).c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::chmod(NativePath(path).c_str(), mode) == 0;
}

std::string TempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    std::string result = (dir && *dir) ? dir : "/tmp";
    if (result.back() != '/') result += '/';
    return result;
}

std::string TempFileName(std::string_view folder, std::string_view prefix) {
    std::string pattern = NativePath(folder);
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += std::string(prefix) + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkstemp(buffer.data());
    if (fd < 0) return std::string();
    ::close(fd);
    return std::string(buffer.data());
}

}  // namespace platform
