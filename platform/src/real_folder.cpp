#include "platform/real_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/clock.h"

namespace platform {
namespace {

// How deep a tree is removed; a deeper one is left where it goes deeper.
constexpr int kMaxTreeDepth = 256;

EntryKind KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

EntryKind KindAt(int folder, const char* name, int flags) {
    struct stat st {};
    return ::fstatat(folder, name, &st, flags) == 0 ? KindOf(st.st_mode) : EntryKind::Missing;
}

std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool RemoveTreeAt(int parent, const std::string& name, int depth) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (KindAt(parent, name.c_str(), AT_SYMLINK_NOFOLLOW) == EntryKind::Folder) return false;
        return ::unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT;
    }
    bool removed = depth < kMaxTreeDepth;
    for (const std::string& entry : removed ? NamesIn(fd) : std::vector<std::string>()) {
        removed = RemoveTreeAt(fd, entry, depth + 1) && removed;
    }
    ::close(fd);
    return removed && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

RealFolder::RealFolder(const std::string& base, const std::string& relative) {
    const std::string start = base.empty() ? "." : base;
    int at = ::open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        stoppedAt_ = start;
        stoppedKind_ = KindAt(AT_FDCWD, start.c_str(), 0);
        return;
    }
    std::string path = base;
    for (std::size_t from = 0; from <= relative.size();) {
        std::size_t to = relative.find('/', from);
        if (to == std::string::npos) to = relative.size();
        const std::string step = relative.substr(from, to - from);
        from = to + 1;
        if (step.empty() || step == ".") continue;
        path += (path.empty() || path.back() == '/' ? "" : "/") + step;
        const int next = step == ".." ? -1
                                      : ::openat(at, step.c_str(),
                                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            stoppedAt_ = path;
            stoppedKind_ =
                step == ".." ? EntryKind::Other : KindAt(at, step.c_str(), AT_SYMLINK_NOFOLLOW);
            ::close(at);
            return;
        }
        ::close(at);
        at = next;
    }
    fd_ = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    if (fd_ < 0) {
        stoppedAt_ = path.empty() ? start : path;
        stoppedKind_ = EntryKind::Folder;
    }
}

RealFolder::~RealFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::string> RealFolder::Names() const {
    return fd_ < 0 ? std::vector<std::string>() : NamesIn(fd_);
}

EntryFacts RealFolder::Facts(const std::string& name) const {
    struct stat st {};
    if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return {KindOf(st.st_mode), FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec)};
}

bool RealFolder::RemoveEntry(const std::string& name) const {
    const EntryKind kind = Facts(name).kind;
    return kind != EntryKind::Missing && kind != EntryKind::Folder &&
           ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool RealFolder::RemoveTree(const std::string& name) const {
    return fd_ >= 0 && RemoveTreeAt(fd_, name, 0);
}

bool RealFolder::EmptyFile(const std::string& name) const {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return false;
    }
    const EntryKind kind = Facts(name).kind;
    if (fd_ < 0 || (kind != EntryKind::File && kind != EntryKind::Missing)) return false;
    // What stands under the name may change after the look: the open follows no link and
    // does not wait on a pipe, and only a regular file is cut.
    const int fd =
        ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    const bool emptied = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0;
    ::close(fd);
    return emptied;
}

bool RealFolder::RenameUnlessTaken(const std::string& name, const std::string& newName) const {
    if (fd_ < 0) return false;
    if (::renameat2(fd_, name.c_str(), fd_, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a new link fails on a taken name as well.
    if (::linkat(fd_, name.c_str(), fd_, newName.c_str(), 0) != 0) return false;
    ::unlinkat(fd_, name.c_str(), 0);
    return true;
}

bool RealFolder::TryLock() const {
    return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

int RealFolder::OpenEntry(const std::string& name, int flags, unsigned mode) const {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return ::openat(fd_, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    static_cast<mode_t>(mode));
}

}  // namespace platform
