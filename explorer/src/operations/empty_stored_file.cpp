#include "operations/empty_stored_file.h"

#include <cstdio>

#include "platform/file_system.h"

void EmptyStoredFile(const std::string& path) {
    if (std::FILE* file = platform::OpenFile(path, "wb")) std::fclose(file);
}
