#include "platform/replacement_file.h"

#include <cstdio>

#include "platform/file_system.h"
#include "platform/path.h"

namespace platform {

static bool MayReplace(std::string_view target) {
    std::optional<FileInfo> info = Stat(target);
    if (!info) return true;
    // Mode bits count even for a process that may write anything.
    if (info->isDirectory || info->readOnly) return false;
    std::FILE* probe = OpenFile(target, "r+b");
    if (!probe) return false;
    std::fclose(probe);
    return true;
}

ReplacementFile::ReplacementFile(std::string_view target) : target_(target) {
    if (target_.empty() || !MayReplace(target_)) return;
    temp_ = TempFileName(FolderOf(target_), "." + FileNameOf(target_) + ".");
}

ReplacementFile::~ReplacementFile() {
    if (!temp_.empty()) DeleteFile(temp_);
}

bool ReplacementFile::Commit() {
    if (temp_.empty()) return false;
    if (!SetFileModeLike(temp_, target_) || !RenameFile(temp_, target_)) return false;
    temp_.clear();
    return true;
}

}  // namespace platform
