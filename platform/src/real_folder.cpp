/*
 * Opens a folder by walking a relative path one step at a time without following links, then works
 * on entries relative to that open descriptor. When a walk fails, the constructors record the path
 * and the kind of entry where it stopped. Every method checks fd_ first and fails or returns
 * nothing when the folder is not open. PutNewFile fills a new file under a random hidden name and
 * renames it over the target, so the name never shows a half-written file.
 */
#include "platform/real_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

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

// The flags go straight to fstatat; a failed stat counts as Missing, whatever the reason.
EntryKind KindAt(int folder, const char* name, int flags) {
    struct stat st {};
    return ::fstatat(folder, name, &st, flags) == 0 ? KindOf(st.st_mode) : EntryKind::Missing;
}

std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    // A fresh descriptor is opened because closedir closes the one fdopendir took, and the
    // caller's folder descriptor must stay open; an unreadable folder gives an empty list.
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
    // With O_NOFOLLOW a link fails to open here, so the link itself is unlinked, never the folder
    // it leads to.
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A folder that cannot be opened, for example for lack of permission, stays; anything else
        // is unlinked, and an entry already gone counts as removed.
        if (KindAt(parent, name.c_str(), AT_SYMLINK_NOFOLLOW) == EntryKind::Folder) return false;
        return ::unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT;
    }
    // At depth kMaxTreeDepth nothing is listed and the result is false, so every folder above
    // stays too.
    bool removed = depth < kMaxTreeDepth;
    for (const std::string& entry : removed ? NamesIn(fd) : std::vector<std::string>()) {
        // The call comes first, so every entry is still tried after an earlier one failed.
        removed = RemoveTreeAt(fd, entry, depth + 1) && removed;
    }
    ::close(fd);
    return removed && ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

// A name of an entry of the folder itself, not a way out of it.
bool IsEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A new, empty file in folder under "." + name + "." + six letters or digits, the names that the
// clean-up of replacements a killed process left knows; temp gets that name.
int NewFileBeside(int folder, const std::string& name, std::string& temp) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once per thread; letter spans indices 0 to 61, the characters without the terminating
    // null.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    // Only a taken name (EEXIST) leads to another try; any other failure returns at once, and
    // after 100 taken names the result is -1.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = "." + name + ".";
        for (int i = 0; i < 6; ++i) temp += kLetters[letter(random)];
        const int fd = ::openat(folder, temp.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool CloseNew(int fd) {
    return fd >= 0 && ::close(fd) == 0;
}

}  // namespace

RealFolder::RealFolder(const std::string& base, const std::string& relative) {
    const std::string start = base.empty() ? "." : base;
    // O_PATH opens the start only as an anchor; links in the start path are followed, unlike the
    // steps of relative.
    const int at = ::open(start.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        stoppedAt_ = start;
        stoppedKind_ = KindAt(AT_FDCWD, start.c_str(), 0);
        return;
    }
    Walk(at, base, relative);
}

RealFolder::RealFolder(const RealFolder& from, const std::string& relative) {
    // from's folder is reopened so that this object owns a descriptor of its own; a from that
    // never opened passes on its stop point and kind.
    const int at = from.fd_ < 0 ? -1 : ::openat(from.fd_, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        stoppedAt_ = from.fd_ < 0 ? from.stoppedAt_ : from.path_;
        stoppedKind_ = from.fd_ < 0 ? from.stoppedKind_ : EntryKind::Folder;
        return;
    }
    Walk(at, from.path_, relative);
}

void RealFolder::Walk(int at, std::string path, const std::string& relative) {
    const std::string start = path.empty() ? "." : path;
    // The <= lets the step after the last '/' run; empty steps and "." are skipped, so "a//b/"
    // walks a, then b.
    for (std::size_t from = 0; from <= relative.size();) {
        std::size_t to = relative.find('/', from);
        if (to == std::string::npos) to = relative.size();
        const std::string step = relative.substr(from, to - from);
        from = to + 1;
        if (step.empty() || step == ".") continue;
        path += (path.empty() || path.back() == '/' ? "" : "/") + step;
        // ".." is refused rather than opened, so a walk never climbs above its start; it stops
        // there with kind Other.
        const int next = step == ".." ? -1
                                      : ::openat(at, step.c_str(),
                                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            stoppedAt_ = path;
            // path already holds the failed step, so stoppedAt_ names the entry that stopped the
            // walk.
            stoppedKind_ =
                step == ".." ? EntryKind::Other : KindAt(at, step.c_str(), AT_SYMLINK_NOFOLLOW);
            ::close(at);
            return;
        }
        ::close(at);
        at = next;
    }
    // The O_PATH descriptor cannot be read for a listing, so the last folder is opened again for
    // reading; if that fails the folder counts as not open, stopped at its own path.
    fd_ = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    path_ = path;
    if (fd_ < 0) {
        stoppedAt_ = path.empty() ? start : path;
        stoppedKind_ = EntryKind::Folder;
    }
}

RealFolder::~RealFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<FolderIdentity> RealFolder::Identity() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    // Device and inode identify the folder itself, whatever path reached it.
    return FolderIdentity{static_cast<std::uint64_t>(st.st_dev),
                          static_cast<std::uint64_t>(st.st_ino)};
}

std::vector<std::string> RealFolder::Names() const {
    return fd_ < 0 ? std::vector<std::string>() : NamesIn(fd_);
}

EntryFacts RealFolder::Facts(const std::string& name) const {
    struct stat st {};
    // A link is described, not followed; a failed stat gives default-constructed facts.
    if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return {KindOf(st.st_mode), FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec)};
}

bool RealFolder::RemoveEntry(const std::string& name) const {
    // Only entries that are not folders are unlinked; a folder needs RemoveTree.
    const EntryKind kind = Facts(name).kind;
    return kind != EntryKind::Missing && kind != EntryKind::Folder &&
           ::unlinkat(fd_, name.c_str(), 0) == 0;
}

bool RealFolder::RemoveTree(const std::string& name) const {
    return fd_ >= 0 && RemoveTreeAt(fd_, name, 0);
}

bool RealFolder::EmptyFile(const std::string& name) const {
    if (fd_ < 0 || !IsEntryName(name)) return false;
    const EntryKind kind = Facts(name).kind;
    if (kind != EntryKind::File && kind != EntryKind::Missing) return false;
    // What stands under the name may change after the look: the open follows no link and
    // does not wait on a pipe, and only a regular file is cut.
    const int fd =
        ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    // A pipe or device opened here is never truncated.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Cutting a file with several hard links would empty its other names as well, so a new empty
    // file takes this name instead.
    const bool shared = regular && st.st_nlink > 1;
    const bool emptied = regular && !shared && ::ftruncate(fd, 0) == 0;
    ::close(fd);
    return shared ? CloseNew(PutNewFile(name)) : emptied;
}

bool RealFolder::TouchFile(const std::string& name) const {
    if (fd_ < 0 || !IsEntryName(name)) return false;
    const EntryKind kind = Facts(name).kind;
    if (kind == EntryKind::Folder) return false;
    if (kind == EntryKind::File) {
        // ELOOP (a link), ENOENT (gone since the look) and ENXIO (a pipe with no reader) fall
        // through to making a new file.
        const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // A file this user may not write stays: it is another's.
        if (fd < 0 && errno != ELOOP && errno != ENOENT && errno != ENXIO) return false;
        if (fd >= 0) {
            struct stat st {};
            // Times are set only on a regular file with one link; anything else under the name is
            // replaced by a new empty file.
            const bool own = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
            const bool touched = own && ::futimens(fd, nullptr) == 0;
            ::close(fd);
            if (own) return touched;
        }
    }
    return CloseNew(PutNewFile(name));
}

int RealFolder::PutNewFile(const std::string& name, const std::function<bool(int fd)>& fill) const {
    if (fd_ < 0 || !IsEntryName(name)) return -1;
    struct stat old {};
    // The new file takes the permission bits of a regular file it replaces; otherwise it keeps its
    // creation mode, 0666 less the umask.
    const bool replacesFile =
        ::fstatat(fd_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    std::string temp;
    const int fd = NewFileBeside(fd_, name, temp);
    if (fd < 0) return -1;
    // The chain stops at the first failing step, and the hidden file is then removed; on success
    // the caller owns the returned descriptor, now of the file under name.
    const bool ready = (!replacesFile || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                       (!fill || fill(fd)) &&
                       ::renameat(fd_, temp.c_str(), fd_, name.c_str()) == 0;
    if (ready) return fd;
    ::unlinkat(fd_, temp.c_str(), 0);
    ::close(fd);
    return -1;
}

bool RealFolder::RenameUnlessTaken(const std::string& name, const std::string& newName) const {
    if (fd_ < 0) return false;
    if (::renameat2(fd_, name.c_str(), fd_, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL or ENOSYS means the flag or the call is not supported; any other error, EEXIST among
    // them, is a real failure.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a new link fails on a taken name as well.
    if (::linkat(fd_, name.c_str(), fd_, newName.c_str(), 0) != 0) return false;
    ::unlinkat(fd_, name.c_str(), 0);
    // Once the new link exists the rename counts as done, even if unlinking the old name fails and
    // leaves both names.
    return true;
}

bool RealFolder::TryLock() const {
    // Non-blocking: false at once while another open file description holds the lock.
    return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

int RealFolder::OpenEntry(const std::string& name, int flags, unsigned mode) const {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    // Whatever the caller asks, no link is followed, the open does not wait on a pipe, and the
    // descriptor is not inherited; mode matters only with O_CREAT.
    return ::openat(fd_, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    static_cast<mode_t>(mode));
}

}  // namespace platform
