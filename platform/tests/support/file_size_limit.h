#pragma once
// File-size limits for tests: a limit that makes writes fail as on a full disk, and one that
// kills a child process in the middle of its write, as a kill -9 would.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

// While it lives, no file of this process may grow beyond a number of bytes: writes past it
// fail (EFBIG) instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// In a child process made for it: the process is ended by SIGXFSZ, without a core file, at
// the first write that takes a file beyond bytes.
inline void EndAtFileSize(std::size_t bytes) {
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}
