#pragma once
// What the fuzz targets share: a scratch folder of the process, files written into it, and the
// check that stops a run when a property of the program does not hold.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "platform/text_mode.h"

namespace nuvfuzz {

// Stops the run, so that libFuzzer keeps the input, when holds is false.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", what);
    std::abort();
}

// A folder that is removed, with everything in it, when the process ends.
struct RemovedAtExit {
    std::string folder;
    ~RemovedAtExit() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// A folder of this process under the temporary folder, ending in '/', with the project's
// template and sys folders.
inline const std::string& ScratchFolder() {
    static const RemovedAtExit scratch{[] {
        std::string pattern = platform::TempDirectory() + "nuv-fuzz-XXXXXX";
        std::string made = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
        Check(!made.empty(), "a scratch folder can be made");
        platform::CreateDirectories(made + "template");
        platform::CreateDirectories(made + "sys");
        return made;
    }()};
    return scratch.folder;
}

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input as two files: the bytes up to the first NUL and those after it.
inline std::pair<std::string, std::string> TwoFiles(const std::string& bytes) {
    const std::size_t split = bytes.find('\0');
    if (split == std::string::npos) return {bytes, std::string()};
    return {bytes.substr(0, split), bytes.substr(split + 1)};
}

inline std::string FileBytes(const std::string& path) {
    std::string bytes;
    platform::ReadBinaryFile(path, bytes);
    return bytes;
}

}  // namespace nuvfuzz
