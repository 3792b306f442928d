#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

AppendFile::AppendFile(const std::string& path, bool empty) {
    fd_ =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | (empty ? O_TRUNC : 0), 0666);
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

AppendFile::Lock::Lock(AppendFile& file) : file_(file), held_(false) {
    if (file_.fd_ < 0) return;
    int result;
    do {
        result = ::flock(file_.fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    held_ = result == 0;
}

AppendFile::Lock::~Lock() {
    if (held_) ::flock(file_.fd_, LOCK_UN);
}

std::optional<std::uint64_t> AppendFile::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool AppendFile::ReadAt(std::uint64_t offset, std::size_t count, std::string& bytes) const {
    bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

bool AppendFile::CutTo(std::uint64_t size) {
    return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool AppendFile::Append(std::string_view bytes) {
    const std::optional<std::uint64_t> before = Size();
    if (!before) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            CutTo(*before);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool AppendFile::Sync() {
    return fd_ >= 0 && ::fsync(fd_) == 0;
}

}  // namespace platform
