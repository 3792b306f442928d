#include "platform/released_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/native_file.h"
#include "platform/path.h"

namespace platform {
namespace {

// Whether no other open file description of the file exists: only then may a write lease be
// had. The lease is given up at once; the file has no name by which it could be opened anew.
bool OpenNowhereElse(int fd) {
    if (::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) return false;
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return true;
}

}  // namespace

FileToRelease::FileToRelease(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
        static_cast<std::uint64_t>(st.st_size) < kHeldFrom) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
}

FileToRelease::~FileToRelease() {
    if (fd_ >= 0) ::close(fd_);
}

void FileToRelease::Release(const ReleaseReport& report) {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink == 0 && OpenNowhereElse(fd_)) {
        for (std::uint64_t left = static_cast<std::uint64_t>(st.st_size); left > 0;) {
            left = left > kStep ? left - kStep : 0;
            if (::ftruncate(fd_, static_cast<off_t>(left)) != 0) break;
            if (report && left > 0) report(size_ - std::min(left, size_), size_);
        }
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (report) report(size_, size_);
}

bool DeleteFileInSteps(std::string_view path, const ReleaseReport& report) {
    const std::string native = NativePath(path);
    FileToRelease held(native);
    if (!DeleteNativeFile(native)) return false;
    held.Release(report);
    return true;
}

}  // namespace platform
