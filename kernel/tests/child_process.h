#pragma once
// A forked child of a test and the one-way signals between the two, for tests of two program
// runs at once.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

// One end writes a character, the other waits for it.
class Signal {
public:
    Signal() {
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Signal() {
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Tell(char c) const { (void)!::write(fds_[1], &c, 1); }
    // The character told, or none when none came within milliseconds (-1: however long).
    std::optional<char> WaitFor(int milliseconds = -1) const {
        pollfd ready{fds_[0], POLLIN, 0};
        char c;
        if (::poll(&ready, 1, milliseconds) != 1 || ::read(fds_[0], &c, 1) != 1) return {};
        return c;
    }

private:
    int fds_[2];
};

// Runs body in a child process that ends when body returns.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& body) : pid_(::fork()) {
        if (pid_ == 0) {
            body();
            ::_exit(0);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) Kill();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // As kill -9; true once the child has ended.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        return Wait() >= 0;
    }
    // The child's wait status once it has ended; -1 when it cannot be waited for.
    int Wait() {
        int status = 0;
        if (waited_ || ::waitpid(pid_, &status, 0) != pid_) return -1;
        waited_ = true;
        return status;
    }

private:
    pid_t pid_;
    bool waited_ = false;
};
