#pragma once
// Measuring in fresh processes: a benchmark starts itself again with other arguments, so that
// every figure comes from a process of its own, and reads what the child printed.
#include <cstdint>
#include <string>
#include <vector>

namespace nuvbench {

// Processor time in seconds, user and system.
struct CpuTimes {
    double user = 0;
    double system = 0;
    double Total() const { return user + system; }
    CpuTimes operator-(const CpuTimes& earlier) const {
        return {user - earlier.user, system - earlier.system};
    }
    CpuTimes& operator+=(const CpuTimes& more) {
        user += more.user;
        system += more.system;
        return *this;
    }
};
// The processor time of this process so far, as getrusage counts it.
CpuTimes ProcessCpuTimes();

// The monotonic clock in nanoseconds: one clock for every process of the machine, so that a
// parent and its child can compare their instants.
std::int64_t MonotonicNanoseconds();

// A finished child: what it wrote to its standard output and what /usr/bin/time would report
// for it: its user and system time as the system counted them when it was reaped (wait4), its
// wall time from just before its start until it was reaped, its peak resident set, and the
// blocks of 512 bytes it read from the disk.
struct ChildRun {
    std::string output;
    CpuTimes cpu;
    std::int64_t startedAt = 0;  // MonotonicNanoseconds() just before the start
    std::int64_t reapedAt = 0;   // and just after the reaping
    long maxResidentKilobytes = 0;
    long inputBlocks = 0;
    double WallSeconds() const { return static_cast<double>(reapedAt - startedAt) * 1e-9; }
};

// Runs this program again with arguments (after the program's own name) and waits for it. Its
// standard error goes where this program's goes. Throws std::runtime_error when it cannot
// start or does not end with 0.
ChildRun RunSelf(const std::vector<std::string>& arguments);

}  // namespace nuvbench
