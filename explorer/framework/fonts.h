#pragma once
// Fonts named by the program's resources, mapped to faces this system has.
#include <QFont>
#include <string>

namespace fw {

// A font of the named face, or of a similar face installed here ("Arial", "MS Sans Serif" and
// "MS Shell Dlg" map to a sans-serif face).
QFont MatchingFont(const std::string& face);

}  // namespace fw
