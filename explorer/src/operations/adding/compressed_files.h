#pragma once
// Files that are compressed archives already: a project takes them only when it allows them
// (the marker ENABLEZIP). CheckCompressedFile, the add pipeline's step, is in add_file_steps.h.
#include <string>

// The text after the last '.' of the whole path is "zip", "7z" or "rar", letter case
// included: photo.ZIP and a.zip.bak are not compressed files.
bool IsCompressedFile(const std::string& path);
