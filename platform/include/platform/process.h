#pragma once
// Starting other programs. Arguments are passed as a list, never through a shell.
#include <string>
#include <vector>

namespace platform {

// Starts program (looked up on PATH when it holds no '/') detached with the arguments given.
// Returns false when the program cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// Opens a file with the desktop's default application (xdg-open).
bool OpenWithDefaultApplication(const std::string& path);

}  // namespace platform
