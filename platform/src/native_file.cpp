#include "platform/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/path.h"
#include "platform/real_folder.h"

namespace platform {

namespace {

// The open(2) flags of a C stdio mode, and whether the file is to be emptied once open.
struct OpenFlags {
    int flags = 0;
    bool truncate = false;
};

OpenFlags FlagsOfMode(std::string_view mode) {
    const bool both = mode.find('+') != std::string_view::npos;
    OpenFlags open;
    switch (mode.empty() ? 'r' : mode[0]) {
    case 'w':
        open.flags = (both ? O_RDWR : O_WRONLY) | O_CREAT;
        open.truncate = true;
        break;
    case 'a': open.flags = (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: open.flags = both ? O_RDWR : O_RDONLY; break;
    }
    if (mode.find('x') != std::string_view::npos) open.flags |= O_EXCL;
    return open;
}

}  // namespace

namespace {

// Whether the open fd is a regular file, with its facts in st; the failure kept otherwise.
bool IsRegularFile(int fd, struct stat& st) {
    if (::fstat(fd, &st) != 0) return Failed();
    return S_ISREG(st.st_mode) || Failed(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
}

}  // namespace

bool OpenedRegularFile(int fd, struct stat& st) {
    return IsRegularFile(fd, st) &&
           (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 || Failed());
}

std::FILE* OpenNativeFile(const std::string& path, const char* mode) {
    // Only a regular file is opened: the open does not wait for the other end of a pipe, and
    // a pipe or a device under a file's name is refused before anything is read or written.
    const OpenFlags open = FlagsOfMode(mode);
    const int fd = ::open(path.c_str(), open.flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        Failed();
        return nullptr;
    }
    std::FILE* file = nullptr;
    struct stat st {};
    if (OpenedRegularFile(fd, st) && (!open.truncate || ::ftruncate(fd, 0) == 0 || Failed())) {
        file = ::fdopen(fd, mode);
        if (!file) Failed();
    }
    if (!file) ::close(fd);
    return file;
}

bool NativeFileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NotARegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

static FileTime FromTimespec(const struct timespec& t) {
    return FileTimeFromUnix(t.tv_sec, t.tv_nsec);
}

namespace {

// The facts of what path names at folder (AT_EMPTY_PATH with "" for folder itself, an open file).
std::optional<FileInfo> FactsAt(int folder, const char* path, int flags) {
    FileInfo info;
    struct statx sx {};
    if (::statx(folder, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
        info.isDirectory = S_ISDIR(sx.stx_mode);
        info.readOnly = (sx.stx_mode & S_IWUSR) == 0;
        info.size = sx.stx_size;
        auto fromStatx = [](const struct statx_timestamp& t) {
            return FileTimeFromUnix(static_cast<std::time_t>(t.tv_sec), t.tv_nsec);
        };
        info.accessTime = fromStatx(sx.stx_atime);
        info.writeTime = fromStatx(sx.stx_mtime);
        info.changeTime = fromStatx(sx.stx_ctime);
        info.creationTime = (sx.stx_mask & STATX_BTIME) ? fromStatx(sx.stx_btime)
                                                        : fromStatx(sx.stx_ctime);
        info.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        info.inode = sx.stx_ino;
        return info;
    }
    // Only where statx itself is missing or refused does stat answer instead.
    if (errno != ENOSYS && errno != EPERM) return std::nullopt;
    struct stat st {};
    if (::fstatat(folder, path, &st, flags) != 0) return std::nullopt;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.readOnly = (st.st_mode & S_IWUSR) == 0;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.accessTime = FromTimespec(st.st_atim);
    info.writeTime = FromTimespec(st.st_mtim);
    info.changeTime = FromTimespec(st.st_ctim);
    info.creationTime = FromTimespec(st.st_ctim);
    info.device = st.st_dev;
    info.inode = st.st_ino;
    return info;
}

}  // namespace

std::optional<FileInfo> StatNative(const std::string& path) {
    return FactsAt(AT_FDCWD, path.c_str(), 0);
}

std::optional<FileInfo> StatOpenFile(int fd) {
    return FactsAt(fd, "", AT_EMPTY_PATH);
}

namespace {

// The bytes the system is asked to copy within itself at a time, and those a buffer takes.
constexpr std::size_t kInSystemBlock = 4 << 20;
constexpr std::size_t kBufferBlock = 1 << 16;

// One block of in, from its offset, written to out through a buffer: the bytes written, 0 at
// in's end, -1 after a failure, whose side goes to side.
ssize_t CopyBufferedBlock(int in, int out, CopyFailure& side) {
    // One buffer for every copy of the thread, made for the first that needs one.
    thread_local std::vector<char> buffer;
    buffer.resize(kBufferBlock);
    ssize_t n;
    while ((n = ::read(in, buffer.data(), buffer.size())) < 0 && errno == EINTR) {
    }
    if (n < 0) {
        Failed();
        side = CopyFailure::Source;
        return -1;
    }
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            Failed(w < 0 ? errno : EIO);
            side = CopyFailure::Target;
            return -1;
        }
        done += w;
    }
    return n;
}

// The bytes of in, from its offset to its end, written to out; the side that failed otherwise.
// The size in's facts gave is copied within the system (copy_file_range), with no buffer of the
// program's; what the system cannot copy so, what lies beyond that size, and a file that gives
// no size (as those of /proc do) go through a buffer, which also meets a failure with its side.
// progress is told the bytes copied after each block.
CopyFailure CopyFileBytes(int in, int out, std::uint64_t size, const CopyProgress& progress) {
    std::uint64_t copied = 0;
    while (copied < size) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(size - copied, kInSystemBlock));
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, want, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        copied += static_cast<std::uint64_t>(n);
        if (progress) progress(copied);
    }
    CopyFailure side = CopyFailure::None;
    for (ssize_t n; (n = CopyBufferedBlock(in, out, side)) != 0;) {
        if (n < 0) return side;
        copied += static_cast<std::uint64_t>(n);
        if (progress) progress(copied);
    }
    return CopyFailure::None;
}

// The bytes of in from its start written to out, whatever in's offset; the side that failed
// otherwise.
CopyFailure CopyBytesFromStart(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(in, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Failed();
            return CopyFailure::Source;
        }
        if (n == 0) return CopyFailure::None;
        at += n;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                Failed(w < 0 ? errno : EIO);
                return CopyFailure::Target;
            }
            done += w;
        }
    }
}

}  // namespace

bool CopyOpenNativeFile(int from, const std::string& to) {
    struct stat st {};
    if (::fstat(from, &st) != 0) return Failed();
    if (!S_ISREG(st.st_mode)) return Failed(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) return Failed();
    bool copied = CopyBytesFromStart(from, out) == CopyFailure::None;
    if (copied) {
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    if (::close(out) != 0 && copied) copied = Failed();
    return copied;
}

bool CopyNativeFile(const std::string& from, const std::string& to, bool failIfExists,
                    CopyFailure* failure, FileInfo* source) {
    CopyFailure ignored;
    CopyFailure& side = failure ? *failure : ignored;
    side = CopyFailure::Source;
    // Neither open waits for the other end of a pipe; only regular files are copied.
    int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return Failed();
    struct stat st {};
    if (!OpenedRegularFile(in, st)) {
        ::close(in);
        return false;
    }
    if (source) *source = StatOpenFile(in).value_or(FileInfo());
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    int out = ::open(to.c_str(), flags, 0666);
    struct stat target {};
    const bool opened = out >= 0 ? OpenedRegularFile(out, target) &&
                                       (failIfExists || ::ftruncate(out, 0) == 0 || Failed())
                                 : Failed();
    if (!opened) {
        if (out >= 0) ::close(out);
        ::close(in);
        side = CopyFailure::Target;
        return false;
    }
    side = CopyFileBytes(in, out, static_cast<std::uint64_t>(st.st_size), {});
    ::close(in);
    if (side == CopyFailure::None) {
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    if (::close(out) != 0 && side == CopyFailure::None) {
        Failed();
        side = CopyFailure::Target;
    }
    return side == CopyFailure::None;
}

bool CopyNativeFileInto(const std::string& from, const RealFolder& folder, const std::string& name,
                        CopyFailure* failure, const CopyProgress& progress) {
    CopyFailure ignored;
    CopyFailure& side = failure ? *failure : ignored;
    side = CopyFailure::Source;
    // The open does not wait for the other end of a pipe; its flag does nothing to a regular
    // file, the only kind copied.
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return Failed();
    struct stat st {};
    if (!IsRegularFile(in, st)) {
        ::close(in);
        return false;
    }
    // A new file, made here: a regular file of this copy's own, whatever stood under the name.
    const int out = folder.OpenEntry(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (out < 0) {
        Failed();
        ::close(in);
        side = CopyFailure::Target;
        return false;
    }
    side = CopyFileBytes(in, out, static_cast<std::uint64_t>(st.st_size), progress);
    ::close(in);
    if (side == CopyFailure::None) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    if (::close(out) != 0 && side == CopyFailure::None) {
        Failed();
        side = CopyFailure::Target;
    }
    if (side == CopyFailure::None) return true;
    folder.RemoveEntry(name);
    return false;
}

bool DeleteNativeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || Failed();
}

bool NativeDirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateNativeDirectory(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0 || Failed();
}

bool CreateNativeDirectories(const std::string& path) {
    int error = ENOENT;
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            const std::string prefix = path.substr(0, at);
            if (!NativeDirectoryExists(prefix) && ::mkdir(prefix.c_str(), 0777) != 0) error = errno;
        }
    }
    return NativeDirectoryExists(path) || Failed(error);
}

bool RemoveNativeDirectory(const std::string& path) {
    return ::rmdir(path.c_str()) == 0 || Failed();
}

bool RenameNativeFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 || Failed();
}

bool RenameNativeUnlessExists(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return Failed();
    // A file system without that rename: a new link fails on an existing name as well. A
    // folder cannot be linked; it is renamed when nothing is there.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    if (errno != EPERM) return Failed();
    if (NativeEntryExists(to)) return Failed(EEXIST);
    return ::rename(from.c_str(), to.c_str()) == 0 || Failed();
}

Exchange ExchangeNativeEntries(const std::string& a, const std::string& b) {
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
        return Exchange::Done;
    }
    return errno == EINVAL || errno == ENOSYS ? Exchange::Unsupported : Exchange::Failed;
}

bool NativeEntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool NativeLinkExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string NativeRealPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return std::string();
    std::string result(resolved);
    std::free(resolved);
    return result;
}

namespace {

// How many folders up the walk to the root goes at most.
constexpr int kMaxFolderDepth = 4096;

// The nearest folder that is there on the way up from path, path itself when it is one, opened
// only to find the way; -1 when none is.
int OpenNearestFolder(std::string path) {
    for (;;) {
        const int fd = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 || path.empty() || path == "/") return fd;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        path = FolderOf(path, PathForm::Native);
    }
}

bool SameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool LiesWithinFolder(const std::string& path, const std::string& folder) {
    struct stat wanted {};
    if (::stat(folder.c_str(), &wanted) != 0 || !S_ISDIR(wanted.st_mode)) return false;
    int at = OpenNearestFolder(path);
    bool within = false;
    for (int depth = 0; at >= 0 && depth < kMaxFolderDepth; ++depth) {
        struct stat here {};
        if (::fstat(at, &here) != 0) break;
        within = SameEntry(here, wanted);
        if (within) break;
        const int up = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat above {};
        const bool root = up < 0 || ::fstat(up, &above) != 0 || SameEntry(above, here);
        ::close(at);
        at = up;
        if (root) break;
    }
    if (at >= 0) ::close(at);
    return within;
}

bool SameNativeFolder(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           S_ISDIR(first.st_mode) && SameEntry(first, second);
}

bool RemoveNativeTree(const std::string& path) {
    std::string tree = path;
    while (tree.size() > 1 && tree.back() == '/') tree.pop_back();
    return RealFolder(FolderOf(tree, PathForm::Native), "")
               .RemoveTree(FileNameOf(tree, PathForm::Native)) ||
           Failed();
}

bool SyncNativeFileSystem(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failed();
    const bool synced = ::syncfs(fd) == 0 || Failed();
    return (::close(fd) == 0 || Failed()) && synced;
}

bool SetNativeDirectoryModeAsNew(const std::string& path) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(path.c_str(), 0777 & ~mask) == 0 || Failed();
}

bool SetNativeFileModeLike(const std::string& path, const std::string& like) {
    struct stat st {};
    mode_t mode;
    if (::stat(like.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::chmod(path.c_str(), mode) == 0 || Failed();
}

std::string NativeTempFileName(const std::string& folder, const std::string& prefix) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkstemp(buffer.data());
    if (fd < 0) {
        Failed();
        return std::string();
    }
    ::close(fd);
    return std::string(buffer.data());
}

std::string NativeTempDirectoryName(const std::string& folder, const std::string& prefix) {
    std::string pattern = folder;
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        Failed();
        return std::string();
    }
    return std::string(buffer.data());
}

}  // namespace platform
