/*
 * Wraps one descriptor opened for appending to a regular file, through which bytes are added at
 * the end, read back at offsets, cut back, copied out by their first bytes and synced. Lock holds
 * an exclusive flock on that descriptor until it is destroyed, keeping out others that take the
 * same lock between calls such as Size, Append and CutTo. When the open fails or the path names no
 * regular file, fd_ stays -1, and Size, CutTo, Append, CopyStartTo and Sync fail with EBADF.
 * Failures go through Failed, so a caller reads the reason from LastFailure on its own thread.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/replacement_file.h"

namespace platform {
namespace {

// The bytes of from between offset and count written to the end of to.
bool CopyThroughBuffer(int from, loff_t offset, int to, std::uint64_t count) {
    // Reads go in 64 KiB blocks, and offset itself advances, so count is the end offset in from
    // rather than a length: offset 10 with count 100 copies 90 bytes.
    std::vector<char> block(1 << 16);
    while (static_cast<std::uint64_t>(offset) < count) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<std::uint64_t>(block.size(), count - static_cast<std::uint64_t>(offset)));
        const ssize_t n = ::pread(from, block.data(), want, offset);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 before count is reached means from ended early, and it is recorded as EIO.
        if (n <= 0) return Failed(n < 0 ? errno : EIO);
        // write may take less than it was given, so the rest of the block is written until done
        // reaches n.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, block.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return Failed(w < 0 ? errno : EIO);
            done += w;
        }
        offset += n;
    }
    return true;
}

}  // namespace

AppendFile::AppendFile(const std::string& path) {
    // Only a regular file grows by entries: a pipe there would hold the writes once full.
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                 0666);
    if (fd_ < 0) {
        // The open's failure is recorded, and fd_ stays negative so that later calls fail.
        Failed();
        return;
    }
    struct stat st {};
    // OpenedRegularFile refuses anything but a regular file and then clears O_NONBLOCK so that
    // later writes block as usual; on refusal the descriptor is closed and fd_ marks the object as
    // not open.
    if (!OpenedRegularFile(fd_, st)) {
        ::close(fd_);
        fd_ = -1;
    }
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

AppendFile::Lock::Lock(AppendFile& file) : file_(file), held_(false) {
    if (file_.fd_ < 0) return;
    int result;
    // flock is retried when a signal interrupts the wait.
    do {
        result = ::flock(file_.fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    // Failed returns false, so held_ is true only when flock succeeded; on failure its errno is
    // recorded and the destructor unlocks nothing.
    held_ = result == 0 || Failed();
}

AppendFile::Lock::~Lock() {
    if (held_) ::flock(file_.fd_, LOCK_UN);
}

std::optional<std::uint64_t> AppendFile::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        Failed(fd_ < 0 ? EBADF : errno);
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(st.st_size);
}

bool AppendFile::IsNamed(const std::string& path) const {
    struct stat open {};
    struct stat named {};
    // Same device and inode means path still names the file this object has open; after a rename
    // or a replacement under path it no longer does.
    return fd_ >= 0 && ::fstat(fd_, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool AppendFile::Shared() const {
    struct stat st {};
    // More than one hard link means another name reaches the same data.
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink > 1;
}

bool AppendFile::CopyToOwnFile(const std::string& path) const {
    const std::optional<std::uint64_t> size = Size();
    ReplacementFile own(path, PathForm::Native);
    // && stops at the first step that fails, so Commit runs only after all size bytes were copied
    // to the temporary path.
    return size && own.IsOpen() && CopyStartTo(own.TempPath(), *size) && own.Commit();
}

bool AppendFile::ReadAt(std::uint64_t offset, std::size_t count, std::string& bytes) const {
    bytes.resize(count);
    std::size_t got = 0;
    // A short read at end of file ends the loop, bytes is shrunk to what was read, and the call
    // still returns true, so a short file shows only in bytes.size().
    while (got < count) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed();
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

bool AppendFile::CutTo(std::uint64_t size) {
    if (fd_ < 0) return Failed(EBADF);
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 || Failed();
}

bool AppendFile::Append(std::string_view bytes, std::uint64_t size) {
    if (fd_ < 0) return Failed(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The write's errno is kept before CutTo, which may record a failure of its own;
            // cutting back to size removes the part of bytes already written, so size must be the
            // file's length before this call.
            const int error = n < 0 ? errno : EIO;
            CutTo(size);
            return Failed(error);
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool AppendFile::CopyStartTo(const std::string& out, std::uint64_t count) const {
    if (fd_ < 0) return Failed(EBADF);
    const int to = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (to < 0) return Failed();
    loff_t from = 0;
    bool copied = true;
    // copy_file_range advances from itself, so a positive result simply loops for the rest.
    while (copied && static_cast<std::uint64_t>(from) < count) {
        const ssize_t n =
            ::copy_file_range(fd_, &from, to, nullptr, count - static_cast<std::uint64_t>(from), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) continue;
        if (n == 0) {
            copied = Failed(EIO);  // the file is shorter than count
        } else if (errno == EXDEV || errno == EINVAL || errno == ENOSYS) {
            // The system cannot copy between these two files: through a buffer.
            copied = CopyThroughBuffer(fd_, from, to, count);
        } else {
            copied = Failed();
        }
        break;
    }
    // The target is closed whatever happened, and a failed close also makes the call fail.
    return (::close(to) == 0 || Failed()) && copied;
}

bool AppendFile::Sync() {
    if (fd_ < 0) return Failed(EBADF);
    return ::fsync(fd_) == 0 || Failed();
}

}  // namespace platform
