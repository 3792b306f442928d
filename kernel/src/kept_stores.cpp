#include "kept_stores.h"

#include <algorithm>
#include <vector>

#include "nuvcore/store_keeping.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/real_folder.h"
#include "platform/replacement_file.h"
#include "store_files.h"

namespace NUVKernel::detail {
namespace {

std::vector<KeptStore>& Kept() {
    static auto* kept = new std::vector<KeptStore>;
    return *kept;
}

// Whether the record's kept file is the writer's own kept store as it was kept: a name that
// only a kept store of this store has, on the very file that was kept then. A record may be
// cut, old, copied from another project or written by hand: its word alone removes nothing.
bool IsKeptAsRecorded(const std::string& storePath, const StoreWriters::Kept& kept) {
    if (!kept.file.exists || !IsKeptStoreName(storePath, kept.fileName)) return false;
    const std::string folder = platform::NativePath(platform::FolderOf(storePath));
    if (platform::RealFolder(folder, "").Facts(kept.fileName).kind != platform::EntryKind::File) {
        return false;
    }
    const StoreStamp now = StampOf(platform::FolderOf(storePath) + kept.fileName);
    return now.exists && SameFileAndWriteTime(now, kept.file);
}

// Removes the stores kept of writer and their record; answers the one that was there.
std::string RemoveKeptOf(const std::string& writer, const std::string& storePath,
                         StoreWriters& writers) {
    std::string removed;
    std::erase_if(writers.kept, [&](const StoreWriters::Kept& kept) {
        if (kept.writer != writer) return false;
        const std::string path = platform::FolderOf(storePath) + kept.fileName;
        if (IsKeptAsRecorded(storePath, kept) && platform::DeleteFile(path)) removed = path;
        return true;
    });
    return removed;
}

}  // namespace

bool KeepOtherStore(const std::string& storePath, const StoreStamp& now, StoreWriters& writers) {
    const std::string kept = KeptStoreName(storePath, now.writeTime);
    // The store is only ever replaced by a rename, so a link keeps its bytes: a store of a
    // million documents is kept at once, without a second copy of it on the disk.
    if (kept.empty() || !platform::KeepFileAs(storePath, kept)) return false;
    KeptStore told{storePath, kept, false, std::string()};
    // A record of a file of that name, since removed, is of another file.
    const std::string keptName = platform::FileNameOf(kept);
    std::erase_if(writers.kept,
                  [&](const StoreWriters::Kept& k) { return k.fileName == keptName; });
    // A store another run changed after its writer put it there is nobody's: kept, it stays.
    if (!writers.lastWriter.empty() && SameFileAndTimes(writers.lastWritten, now)) {
        told.replaced = RemoveKeptOf(writers.lastWriter, storePath, writers);
        writers.kept.push_back({writers.lastWriter, keptName, StampOf(kept)});
    }
    Kept().push_back(told);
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
