#include "platform/sync_waiting.h"

#include <fcntl.h>
#include <linux/io_uring.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/failure.h"
#include "platform/native_file.h"

namespace platform {
namespace {

// A ring of the system's asynchronous interface with room for one request: the sync.
class SyncRing {
public:
    SyncRing() {
        fd_ = static_cast<int>(::syscall(__NR_io_uring_setup, 1, &params_));
        if (fd_ < 0) return;
        sqSize_ = params_.sq_off.array + params_.sq_entries * sizeof(std::uint32_t);
        cqSize_ = params_.cq_off.cqes + params_.cq_entries * sizeof(io_uring_cqe);
        const bool single = (params_.features & IORING_FEAT_SINGLE_MMAP) != 0;
        if (single) sqSize_ = cqSize_ = std::max(sqSize_, cqSize_);
        sq_ = Map(sqSize_, IORING_OFF_SQ_RING);
        cq_ = single ? sq_ : Map(cqSize_, IORING_OFF_CQ_RING);
        sqesSize_ = params_.sq_entries * sizeof(io_uring_sqe);
        sqes_ = static_cast<io_uring_sqe*>(Map(sqesSize_, IORING_OFF_SQES));
    }
    ~SyncRing() {
        if (sqes_) ::munmap(sqes_, sqesSize_);
        if (cq_ && cq_ != sq_) ::munmap(cq_, cqSize_);
        if (sq_) ::munmap(sq_, sqSize_);
        if (fd_ >= 0) ::close(fd_);
    }
    SyncRing(const SyncRing&) = delete;
    SyncRing& operator=(const SyncRing&) = delete;

    int Fd() const { return fd_; }

    // Hands request to the system; false when the ring cannot take it.
    bool Submit(const io_uring_sqe& request) {
        if (!sq_ || !cq_ || !sqes_) return false;
        sqes_[0] = request;
        unsigned* tail = Field(sq_, params_.sq_off.tail);
        const unsigned at = __atomic_load_n(tail, __ATOMIC_RELAXED);
        Field(sq_, params_.sq_off.array)[at & *Field(sq_, params_.sq_off.ring_mask)] = 0;
        __atomic_store_n(tail, at + 1, __ATOMIC_RELEASE);
        return ::syscall(__NR_io_uring_enter, fd_, 1, 0, 0, nullptr, 0) == 1;
    }

    // Whether the request is done, with its result (0, or minus the error).
    bool Done(int& result) {
        unsigned* head = Field(cq_, params_.cq_off.head);
        const unsigned at = __atomic_load_n(head, __ATOMIC_RELAXED);
        if (at == __atomic_load_n(Field(cq_, params_.cq_off.tail), __ATOMIC_ACQUIRE)) return false;
        const auto* cqes =
            reinterpret_cast<const io_uring_cqe*>(static_cast<char*>(cq_) + params_.cq_off.cqes);
        result = cqes[at & *Field(cq_, params_.cq_off.ring_mask)].res;
        __atomic_store_n(head, at + 1, __ATOMIC_RELEASE);
        return true;
    }

private:
    void* Map(std::size_t size, off_t offset) const {
        void* at =
            ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_, offset);
        return at == MAP_FAILED ? nullptr : at;
    }
    static unsigned* Field(void* ring, std::uint32_t offset) {
        return reinterpret_cast<unsigned*>(static_cast<char*>(ring) + offset);
    }

    io_uring_params params_{};
    int fd_ = -1;
    std::size_t sqSize_ = 0, cqSize_ = 0, sqesSize_ = 0;
    void* sq_ = nullptr;
    void* cq_ = nullptr;
    io_uring_sqe* sqes_ = nullptr;
};

// Runs request through the system's asynchronous interface, telling waiting meanwhile: its
// error, or 0; -1 when the interface cannot run it.
int Waited(const io_uring_sqe& request, const std::function<void()>& waiting) {
    if (!waiting) return -1;
    SyncRing ring;
    if (ring.Fd() < 0 || !ring.Submit(request)) return -1;
    int result = 0;
    while (!ring.Done(result)) {
        pollfd ready{ring.Fd(), POLLIN, 0};
        if (::poll(&ready, 1, kSyncWaitingMilliseconds) == 0) waiting();
    }
    return result < 0 ? -result : 0;
}

// syncfs of the file system of fd in a child process, telling waiting meanwhile: its error, or
// 0; -1 when no child could be made. The child does nothing but the sync and tells its error
// through a pipe, whose end the parent sees close when the child ends.
int SyncedByAChild(int fd, const std::function<void()>& waiting) {
    int result[2];
    if (::pipe2(result, O_CLOEXEC) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe in a child of a process with threads.
        const int error = ::syncfs(fd) == 0 ? 0 : errno;
        (void)!::write(result[1], &error, sizeof error);
        ::_exit(0);
    }
    ::close(result[1]);
    int error = -1;
    if (child > 0) {
        pollfd ended{result[0], POLLIN, 0};
        for (int ready; (ready = ::poll(&ended, 1, kSyncWaitingMilliseconds)) <= 0;) {
            if (ready < 0 && errno != EINTR) break;
            waiting();
        }
        if (::read(result[0], &error, sizeof error) != sizeof error) error = EIO;
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(result[0]);
    return error;
}

}  // namespace

bool SyncFileSystemWaiting(const std::string& path, const std::function<void()>& waiting) {
    if (!waiting) return SyncNativeFileSystem(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failed();
    const int error = SyncedByAChild(fd, waiting);
    ::close(fd);
    if (error < 0) return SyncNativeFileSystem(path);
    return error == 0 || Failed(error);
}

std::uint64_t UnwrittenBytes() {
    std::FILE* info = std::fopen("/proc/meminfo", "re");
    if (!info) return 0;
    std::uint64_t kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, info)) {
        unsigned long long value = 0;
        if ((std::strncmp(line, "Dirty:", 6) == 0 || std::strncmp(line, "Writeback:", 10) == 0) &&
            std::sscanf(std::strchr(line, ':') + 1, "%llu", &value) == 1) {
            kilobytes += value;
        }
    }
    std::fclose(info);
    return kilobytes * 1024;
}

int SyncWaiting(int fd, const std::function<void()>& waiting) {
    io_uring_sqe request{};
    request.opcode = IORING_OP_FSYNC;
    request.fd = fd;
    if (const int error = Waited(request, waiting); error >= 0) return error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int SyncRangeWaiting(int fd, std::uint64_t offset, std::uint32_t length, unsigned flags,
                     const std::function<void()>& waiting) {
    io_uring_sqe request{};
    request.opcode = IORING_OP_SYNC_FILE_RANGE;
    request.fd = fd;
    request.off = offset;
    request.len = length;
    request.sync_range_flags = flags;
    if (const int error = Waited(request, waiting); error >= 0) return error;
    return ::sync_file_range(fd, static_cast<off64_t>(offset), length, flags) == 0 ? 0 : errno;
}

}  // namespace platform
