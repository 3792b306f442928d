#pragma once
// Starting other programs. Arguments are passed as a list, never through a shell.
#include <string>
#include <vector>

namespace platform {

// Starts program (looked up on PATH when it holds no '/') detached with the arguments given.
// Returns false when the program cannot be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// The program that opens a file with the desktop's default application.
inline constexpr const char* kDefaultApplicationOpener = "xdg-open";

// Opens a file with the desktop's default application.
bool OpenWithDefaultApplication(const std::string& path);

}  // namespace platform
