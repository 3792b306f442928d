#pragma once
// Marker files: empty files whose presence alone counts. The optional files that the program
// only uses when they are there (the toolbar bitmaps) are looked for the same way.
#include <string>

// True when the file (not a folder) can be opened for reading; it is closed again at once.
bool MarkerPresent(const std::string& path);
