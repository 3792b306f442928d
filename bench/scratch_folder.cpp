/*
 * Gives each benchmark name one temporary folder, made with mkdtemp on the first request and
 * cached in a function-local static map. Later calls with that name return the cached path. The
 * map's destructor removes every folder when statics are torn down at exit.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "platform/file_system.h"

namespace nuvbench {
namespace {

// Made at the first scratch folder, so that it outlives every static that asked for one.
struct ScratchFolders {
    std::map<std::string, std::string> byName;
    ~ScratchFolders() {
        for (const auto& [name, folder] : byName) {
            std::error_code ignored;
            // Failures land in ignored instead of throwing, so one folder that cannot be removed
            // does not stop the others from going.
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

ScratchFolders& Folders() {
    static ScratchFolders folders;
    return folders;
}

}  // namespace

const std::string& ScratchFolder(const std::string& name) {
    std::map<std::string, std::string>& byName = Folders().byName;
    if (auto at = byName.find(name); at != byName.end()) return at->second;
    std::string pattern = platform::TempDirectory() + "nuvbench-" + name + "-XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern then names the real folder; on
    // failure nothing is cached, and a later call tries again.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    return byName.emplace(name, pattern + "/").first->second;
}

}  // namespace nuvbench
