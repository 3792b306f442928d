#include "platform/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/native_file.h"

namespace platform {
namespace {

bool MayReplace(const std::string& target) {
    std::optional<FileInfo> info = StatNative(target);
    if (!info) return true;
    // Mode bits count even for a process that may write anything.
    if (info->isDirectory) return Failed(EISDIR);
    if (info->readOnly) return Failed(EACCES);
    std::FILE* probe = OpenNativeFile(target, "r+b");
    if (!probe) return false;
    std::fclose(probe);
    return true;
}

std::string TempPrefix(const std::string& target) {
    return "." + FileNameOf(target, PathForm::Native) + ".";
}

// Puts what was written to path (a file or a folder) on the disk; the error when that fails,
// else 0.
int Sync(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    return ::close(fd) == 0 || error != 0 ? error : errno;
}

// mkstemp's six characters.
bool IsTempSuffix(const std::string& text) {
    if (text.size() != 6) return false;
    for (char c : text) {
        if ((c < 'a' || c > 'z') && (c < 'A' || c > 'Z') && (c < '0' || c > '9')) return false;
    }
    return true;
}

std::string Native(std::string_view path, PathForm form) {
    return form == PathForm::Native ? std::string(path) : NativePath(path);
}

// Removes the files of folder that isTemporary takes for new files of replacements and that
// were last written more than olderThan ago.
void RemoveStaleFiles(const std::string& folder, FileTime olderThan,
                      const std::function<bool(const std::string& name)>& isTemporary) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const FileTime now = SystemTimeAsFileTime();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporary(name)) continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        const std::string path = folder + name;
        std::optional<FileInfo> info = StatNative(path);
        if (!info || info->isDirectory || info->writeTime + olderThan >= now) continue;
        DeleteNativeFile(path);
    }
    ::closedir(dir);
}

}  // namespace

ReplacementFile::ReplacementFile(std::string_view target, PathForm form,
                                 std::string_view tempFolder)
    : target_(Native(target, form)) {
    if (target_.empty() || !MayReplace(target_)) return;
    std::string folder = FolderOf(target_, PathForm::Native);
    if (!tempFolder.empty()) {
        folder = Native(tempFolder, form);
        // Another writer may make it at the same moment.
        if (!NativeDirectoryExists(folder) && !CreateNativeDirectory(folder) &&
            !NativeDirectoryExists(folder)) {
            return;
        }
    }
    temp_ = NativeTempFileName(folder, TempPrefix(target_));
}

ReplacementFile::~ReplacementFile() {
    // Cleaning up: what a failure before left to be told stays.
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool ReplacementFile::Commit() {
    return CommitRenaming(true, true);
}
bool ReplacementFile::CommitUnlessExists() {
    return CommitRenaming(false, true);
}
bool ReplacementFile::CommitUnsynced() {
    return CommitRenaming(true, false);
}

bool ReplacementFile::CommitRenaming(bool replace, bool sync) {
    if (temp_.empty()) return false;
    if (!SetNativeFileModeLike(temp_, target_)) return false;
    if (const int error = sync ? Sync(temp_, 0) : 0) return Failed(error);
    if (!(replace ? RenameNativeFile(temp_, target_) : RenameNativeUnlessExists(temp_, target_))) {
        return false;
    }
    temp_.clear();
    if (!sync) return true;
    // Some file systems cannot sync a folder; the rename stands either way.
    std::string folder = FolderOf(target_, PathForm::Native);
    Sync(folder.empty() ? "." : folder, O_DIRECTORY);
    return true;
}

bool CopyFileReplacing(std::string_view from, std::string_view to, bool failIfExists,
                       std::string_view tempFolder) {
    if (failIfExists && (FileExists(to) || DirectoryExists(to))) return Failed(EEXIST);
    ReplacementFile file(to, PathForm::Model, tempFolder);
    if (!file.IsOpen() || !CopyNativeFile(NativePath(from), file.TempPath(), false)) return false;
    return failIfExists ? file.CommitUnlessExists() : file.Commit();
}

void RemoveStaleReplacements(std::string_view target, FileTime olderThan, PathForm form) {
    const std::string native = Native(target, form);
    const std::string prefix = TempPrefix(native);
    RemoveStaleFiles(FolderOf(native, PathForm::Native), olderThan, [&](const std::string& name) {
        return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
               IsTempSuffix(name.substr(prefix.size()));
    });
}

void RemoveStaleTemporaries(std::string_view tempFolder, FileTime olderThan, PathForm form) {
    std::string folder = Native(tempFolder, form);
    if (folder.empty()) return;
    if (folder.back() != '/') folder += '/';
    RemoveStaleFiles(folder, olderThan, [](const std::string& name) {
        // "." + at least one character + "." + the six characters.
        return name.size() > 9 && name[0] == '.' && name[name.size() - 7] == '.' &&
               IsTempSuffix(name.substr(name.size() - 6));
    });
}

}  // namespace platform
