#pragma once
// Measuring in fresh processes: a benchmark starts itself again with other arguments, so that
// every figure comes from a process of its own, and reads what the child printed.
#include <string>
#include <vector>

namespace nuvbench {

// The processor time of this process so far, in seconds.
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
CpuTimes ProcessCpuTimes();

// Runs this program again with arguments (after the program's own name), waits for it and
// answers what it wrote to its standard output. Its standard error goes where this
// program's goes. Throws std::runtime_error when it cannot start or does not end with 0.
std::string RunSelf(const std::vector<std::string>& arguments);

}  // namespace nuvbench
