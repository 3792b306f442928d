#include "session_backup.h"

#include <optional>
#include <vector>

#include "nuvcore/session_backup.h"
#include "platform/replacement_file.h"
#include "store_files.h"

namespace NUVKernel {
namespace detail {
namespace {

struct StoreCopies {
    std::string storePath;
    std::optional<platform::FileInfo> backupSource;
    std::optional<platform::FileInfo> read;
};

std::vector<StoreCopies>& Copies() {
    static auto* copies = new std::vector<StoreCopies>;
    return *copies;
}

StoreCopies& CopiesOf(const std::string& storePath) {
    for (StoreCopies& copies : Copies()) {
        if (platform::SameFile(copies.storePath, storePath)) return copies;
    }
    return Copies().emplace_back(StoreCopies{storePath, std::nullopt, std::nullopt});
}

// Whether a and b are one file with the same bytes: the same file, size and times. A store is
// only ever replaced by a rename, and any write in place changes its change time.
bool SameFileAsIs(const platform::FileInfo& a, const platform::FileInfo& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.writeTime == b.writeTime && a.changeTime == b.changeTime;
}

}  // namespace

void NoteBackupSource(const std::string& storePath,
                      const std::optional<platform::FileInfo>& source) {
    CopiesOf(storePath).backupSource = source;
}

void NoteStoreReadWithCopy(const std::string& storePath,
                           const std::optional<platform::FileInfo>& read) {
    CopiesOf(storePath).read = read;
}

}  // namespace detail

bool RenewSessionBackup(const std::string& storePath) {
    platform::FileInfo source;
    if (!platform::CopyFileReplacing(storePath, storePath + detail::kSessionBackupSuffix, false, {},
                                     platform::PathForm::Model, &source)) {
        return false;
    }
    detail::NoteBackupSource(storePath, source);
    return true;
}

bool MatchSessionBackupToRead(const std::string& storePath) {
    detail::StoreCopies& copies = detail::CopiesOf(storePath);
    if (!copies.backupSource || !copies.read) return true;
    if (detail::SameFileAsIs(*copies.backupSource, *copies.read)) return true;
    const std::string readCopy = detail::StoreCopyName(storePath, "rcp");
    if (!platform::CopyFileReplacing(readCopy, storePath + detail::kSessionBackupSuffix, false)) {
        return false;
    }
    copies.backupSource = copies.read;
    return true;
}

}  // namespace NUVKernel
