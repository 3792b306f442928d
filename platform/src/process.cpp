/*
 * Starts programs detached from this process and makes the process ignore the signals of failed
 * writes. StartDetached forks a child that begins a new session, spawns the program with those
 * signals back at their default, writes one byte to a pipe saying whether the spawn worked, and
 * exits at once. The parent reads that byte and reaps the child.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// Both are raised by writes, one past the file size limit and one into a pipe with no reader;
// while they are ignored such writes fail with an error instead.
constexpr int kWriteSignals[] = {SIGXFSZ, SIGPIPE};

}  // namespace

void IgnoreWriteSignals() {
    for (int signal : kWriteSignals) std::signal(signal, SIG_IGN);
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    // A double fork leaves the program to init, so it is never our zombie.
    std::vector<std::string> all;
    all.push_back(program);
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipefd[2];
    // O_CLOEXEC closes the write end in the spawned program, so only the child in between writes
    // the report.
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipefd[0]);
        ::setsid();
        pid_t grandchild = 0;
        // An ignored signal stays ignored across exec; the program gets the default.
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : kWriteSignals) sigaddset(&defaults, signal);
        ::posix_spawnattr_setsigdefault(&attributes, &defaults);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        int rc = ::posix_spawnp(&grandchild, argv[0], nullptr, &attributes, argv.data(), environ);
        ::posix_spawnattr_destroy(&attributes);
        char ok = rc == 0 ? 1 : 0;
        (void)!::write(pipefd[1], &ok, 1);
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char ok = 0;
    // A child that dies before writing leaves read at end of file, and the start counts as failed.
    bool started = ::read(pipefd[0], &ok, 1) == 1 && ok == 1;
    ::close(pipefd[0]);
    ::waitpid(child, nullptr, 0);
    return started;
}

bool OpenWithDefaultApplication(const std::string& path) {
    return StartDetached(kDefaultApplicationOpener, {path});
}

}  // namespace platform
