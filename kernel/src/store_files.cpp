#include "store_files.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/path.h"
#include "platform/replacement_file.h"

namespace NUVKernel::detail {
namespace {

// How many stores of other runs last written within one second get a name each.
constexpr int kMaxKeptStoresPerSecond = 1000;

}  // namespace

std::string StoreCopyName(const std::string& path, const char* extension) {
    const std::size_t nameStart = path.size() - platform::FileNameOf(path).size();
    const std::size_t dot = path.rfind('.');
    // A file name that starts with its only '.' (".store") has no extension either.
    if (dot == std::string::npos || dot <= nameStart) return path + "." + extension;
    return path.substr(0, dot + 1) + extension;
}

std::string KeptStoreName(const std::string& storePath, platform::FileTime writeTime) {
    const std::size_t nameStart = storePath.size() - platform::FileNameOf(storePath).size();
    std::size_t dot = storePath.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) dot = storePath.size();
    const platform::CalendarTime t = platform::LocalTime(writeTime);
    char time[32];
    std::snprintf(time, sizeof time, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    const std::string stem = storePath.substr(0, dot) + ".ander-programma-" + time;
    const std::string extension = storePath.substr(dot);
    for (int n = 1; n <= kMaxKeptStoresPerSecond; ++n) {
        const std::string name = stem + (n > 1 ? "-" + std::to_string(n) : "") + extension;
        if (!platform::Stat(name)) return name;
    }
    return std::string();
}

bool CopyStoreFile(const std::string& from, const std::string& to, bool failIfExists) {
    return platform::CopyFileReplacing(from, to, failIfExists);
}

void RemoveStaleStoreWrites(const std::string& storePath) {
    if (storePath.empty()) return;
    for (const std::string& file : {storePath, storePath + kSessionBackupSuffix,
                                    StoreCopyName(storePath, "rcp"),
                                    StoreCopyName(storePath, "cpy")}) {
        platform::RemoveStaleReplacements(file, platform::kStaleReplacementAge);
    }
}

}  // namespace NUVKernel::detail
