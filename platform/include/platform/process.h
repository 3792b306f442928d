#pragma once
// Starting other programs, and the signals that writes raise. Arguments are passed as a list,
// never through a shell.
#include <string>
#include <vector>

namespace platform {

// Makes a write past the file-size limit (SIGXFSZ) or into a pipe whose reader is gone
// (SIGPIPE) fail with EFBIG or EPIPE, which every write checks and reports, instead of ending
// the process. Called once at the start of the program.
void IgnoreWriteSignals();

// Starts program (looked up on PATH when it holds no '/') detached with the arguments given,
// with the default handling of the signals that IgnoreWriteSignals ignores. Returns false
// when the program cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// The program that opens a file with the desktop's default application.
inline constexpr const char* kDefaultApplicationOpener = "xdg-open";

// Opens a file with the desktop's default application.
bool OpenWithDefaultApplication(const std::string& path);

}  // namespace platform
