#include "operations/opening/marker_file.h"

#include <cstdio>

#include "platform/file_system.h"

bool MarkerPresent(const std::string& path) {
    // A folder opens for reading here, though not where the markers come from.
    if (platform::DirectoryExists(path)) return false;
    std::FILE* file = platform::OpenFile(path, "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}
