#include "platform/replacement_file.h"

#include <cstdio>

#include "platform/native_file.h"

namespace platform {

static bool MayReplace(const std::string& target) {
    std::optional<FileInfo> info = StatNative(target);
    if (!info) return true;
    // Mode bits count even for a process that may write anything.
    if (info->isDirectory || info->readOnly) return false;
    std::FILE* probe = OpenNativeFile(target, "r+b");
    if (!probe) return false;
    std::fclose(probe);
    return true;
}

ReplacementFile::ReplacementFile(std::string_view target, PathForm form)
    : target_(form == PathForm::Native ? std::string(target) : NativePath(target)) {
    if (target_.empty() || !MayReplace(target_)) return;
    temp_ = NativeTempFileName(FolderOf(target_, PathForm::Native),
                               "." + FileNameOf(target_, PathForm::Native) + ".");
}

ReplacementFile::~ReplacementFile() {
    if (!temp_.empty()) DeleteNativeFile(temp_);
}

bool ReplacementFile::Commit() {
    if (temp_.empty()) return false;
    if (!SetNativeFileModeLike(temp_, target_) || !RenameNativeFile(temp_, target_)) return false;
    temp_.clear();
    return true;
}

}  // namespace platform
