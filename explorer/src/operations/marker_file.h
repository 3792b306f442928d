#pragma once
// Marker files: empty files whose presence alone counts.
#include <string>

// True when the file (not a folder) can be opened for reading; it is closed again at once.
bool MarkerPresent(const std::string& path);
