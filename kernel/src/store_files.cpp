#include "store_files.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/path.h"
#include "platform/replacement_file.h"
#include "store_writers.h"

namespace NUVKernel::detail {
namespace {

constexpr const char* kKeptStoreLabel = "ander-programma";

}  // namespace

std::string StoreCopyName(const std::string& path, const char* extension) {
    const std::size_t nameStart = path.size() - platform::FileNameOf(path).size();
    const std::size_t dot = path.rfind('.');
    // A file name that starts with its only '.' (".store") has no extension either.
    if (dot == std::string::npos || dot <= nameStart) return path + "." + extension;
    return path.substr(0, dot + 1) + extension;
}

std::string KeptStoreName(const std::string& storePath, platform::FileTime writeTime) {
    return platform::KeptFileName(storePath, kKeptStoreLabel, writeTime);
}

bool IsKeptStoreName(const std::string& storePath, const std::string& fileName) {
    return platform::IsKeptFileName(storePath, kKeptStoreLabel, fileName);
}

void RemoveStaleStoreWrites(const std::string& storePath) {
    if (storePath.empty()) return;
    for (const std::string& file :
         {storePath, storePath + kSessionBackupSuffix, StoreCopyName(storePath, "rcp"),
          StoreCopyName(storePath, "cpy"), storePath + kLockFileSuffix,
          StoreWritersPath(storePath)}) {
        platform::RemoveStaleReplacements(file, platform::kStaleReplacementAge);
    }
}

}  // namespace NUVKernel::detail
