#include "store_stamp.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "nuvcore/store_keeping.h"
#include "platform/file_system.h"
#include "store_files.h"

namespace NUVKernel::detail {
namespace {

// Sessions that never read nor wrote their store have no stamp.
std::unordered_map<const session*, StoreStamp>& Stamps() {
    static auto* stamps = new std::unordered_map<const session*, StoreStamp>;
    return *stamps;
}

std::vector<KeptStore>& Kept() {
    static auto* kept = new std::vector<KeptStore>;
    return *kept;
}

}  // namespace

StoreStamp StampOf(const std::string& file) {
    const std::optional<platform::FileInfo> info = platform::Stat(file);
    if (!info) return {};
    return {true, info->device, info->inode, info->size, info->writeTime};
}

void NoteStoreSeen(const session* s, const StoreStamp& stamp) {
    Stamps()[s] = stamp;
}

bool KeepStoreWrittenByOthers(const session* s, const std::string& storePath) {
    auto seen = Stamps().find(s);
    if (seen == Stamps().end()) return true;
    const StoreStamp now = StampOf(storePath);
    if (!now.exists || now == seen->second) return true;
    const std::string kept = KeptStoreName(storePath, now.writeTime);
    if (kept.empty() || !CopyStoreFile(storePath, kept, true)) return false;
    Kept().push_back({storePath, kept, false});
    return true;
}

void NoteKeptStoresWritten(const std::string& storePath) {
    for (KeptStore& kept : Kept()) {
        if (kept.store == storePath) kept.written = true;
    }
}

}  // namespace NUVKernel::detail

namespace NUVKernel {

std::vector<KeptStore> TakeKeptStores() {
    std::vector<KeptStore> kept;
    kept.swap(detail::Kept());
    return kept;
}

}  // namespace NUVKernel
