#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace platform {

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    // A double fork leaves the program to init, so it is never our zombie.
    std::vector<std::string> all;
    all.push_back(program);
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipefd[2];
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
        int rc = ::posix_spawnp(&grandchild, argv[0], nullptr, nullptr, argv.data(), environ);
        char ok = rc == 0 ? 1 : 0;
        (void)!::write(pipefd[1], &ok, 1);
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char ok = 0;
    bool started = ::read(pipefd[0], &ok, 1) == 1 && ok == 1;
    ::close(pipefd[0]);
    ::waitpid(child, nullptr, 0);
    return started;
}

bool OpenWithDefaultApplication(const std::string& path) {
    return StartDetached(kDefaultApplicationOpener, {path});
}

}  // namespace platform
