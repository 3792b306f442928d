/*
 * Gives benchmarks the clocks and the child runner behind their per-process figures. RunSelf
 * starts this same executable again through /proc/self/exe, collects the child's standard output
 * through a pipe until the pipe closes, then reaps the child with wait4 to take its processor
 * times, peak resident set and input blocks from the system. Monotonic timestamps bracket the
 * spawn and the reaping.
 */
#include "fresh_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>

// Passed to posix_spawn so the child gets this process's environment.
extern char** environ;

namespace nuvbench {

namespace {

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

}  // namespace

CpuTimes ProcessCpuTimes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
}

std::int64_t MonotonicNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

ChildRun RunSelf(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end; its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {self};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ChildRun run;
    pid_t pid = 0;
    run.startedAt = MonotonicNanoseconds();
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go, or the read below would never see end of file.
    close(pipeEnds[1]);
    char chunk[4096];
    // Draining before waiting keeps a child that writes more than the pipe holds from blocking.
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        run.output.append(chunk, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    std::string child = "the child";
    for (const std::string& argument : arguments) child += " " + argument;
    // Checked only after draining: with no child there is no writer, so the read ends at once.
    if (spawned != 0) throw std::runtime_error(child + " could not be started");
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error(child + " was lost");
    run.reapedAt = MonotonicNanoseconds();
    run.cpu = {Seconds(usage.ru_utime), Seconds(usage.ru_stime)};
    run.maxResidentKilobytes = usage.ru_maxrss;
    run.inputBlocks = usage.ru_inblock;
    if (WIFSIGNALED(status)) {
        throw std::runtime_error(child + " was ended by signal " +
                                 std::to_string(WTERMSIG(status)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(child + " did not finish");
    }
    return run;
}

}  // namespace nuvbench
