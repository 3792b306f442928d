#pragma once
// The two ways the program leaves its own process: ending it, and starting another program.
// Tests put hooks in place of both.
#include <functional>
#include <string>
#include <vector>

namespace fw {

// Ends the process at once with the exit code; windows are not destroyed first. A hook in
// force is called first (a test's hook throws to get control back).
[[noreturn]] void EndProcess(int exitCode);
void SetProcessEndHook(std::function<void(int exitCode)> hook);

// Starts a program detached with an argument list, never through a shell; false when it
// cannot be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments);
using ProgramStarter =
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
// Null brings back the platform's start.
void SetProgramStarter(ProgramStarter starter);

// Opens a file (native path) with the desktop's default application, through the program
// starter; the program's code opens files this way, never through the platform directly.
bool OpenWithDefaultApplication(const std::string& path);

}  // namespace fw
