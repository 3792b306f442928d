#include "platform/replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/real_folder.h"
#include "platform/sync_waiting.h"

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

// Puts what was written to path (a file or a folder) on the disk, with waiting (when given)
// told now and then while that lasts; the error when that fails, else 0.
int Sync(const std::string& path, int flags, const std::function<void()>& waiting = {}) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return errno;
    const int error = SyncWaiting(fd, waiting);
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
// were last written more than olderThan ago: regular files only, never what a link leads to.
void RemoveStaleFiles(const RealFolder& folder, FileTime olderThan,
                      const std::function<bool(const std::string& name)>& isTemporary) {
    const FileTime now = SystemTimeAsFileTime();
    for (const std::string& name : folder.Names()) {
        if (!isTemporary(name)) continue;
        const EntryFacts facts = folder.Facts(name);
        if (facts.kind == EntryKind::File && facts.writeTime + olderThan < now) {
            folder.RemoveEntry(name);
        }
    }
}

// The folder, opened without following a link at its own name.
std::unique_ptr<RealFolder> OpenFolderItself(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder == "/") return std::make_unique<RealFolder>(folder, "");
    return std::make_unique<RealFolder>(FolderOf(folder, PathForm::Native),
                                        FileNameOf(folder, PathForm::Native));
}

// Whether a folder for new files may be used: a real folder, or nothing yet under its name.
bool UsableTempFolder(const std::string& folder) {
    return !NativeEntryExists(folder) || OpenFolderItself(folder)->IsOpen();
}

}  // namespace

ReplacementFile::ReplacementFile(std::string_view target, PathForm form,
                                 std::string_view tempFolder)
    : target_(Native(target, form)) {
    if (target_.empty() || !MayReplace(target_)) return;
    std::string folder = FolderOf(target_, PathForm::Native);
    if (!tempFolder.empty()) {
        folder = Native(tempFolder, form);
        if (!UsableTempFolder(folder)) return;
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
bool ReplacementFile::Commit(const Progress& progress) {
    return CommitRenaming(true, true, progress);
}
bool ReplacementFile::CommitUnlessExists() {
    return CommitRenaming(false, true);
}
bool ReplacementFile::CommitUnsynced() {
    return CommitRenaming(true, false);
}

bool ReplacementFile::CommitRenaming(bool replace, bool sync, const Progress& progress) {
    if (temp_.empty()) return false;
    if (!SetNativeFileModeLike(temp_, target_)) return false;
    if (const int error = sync ? Sync(temp_, 0, progress.waiting) : 0) return Failed(error);
    std::optional<FileToRelease> replaced;
    if (progress.released) replaced.emplace(target_);
    if (!(replace ? RenameNativeFile(temp_, target_) : RenameNativeUnlessExists(temp_, target_))) {
        return false;
    }
    temp_.clear();
    if (sync) {
        // Some file systems cannot sync a folder; the rename stands either way.
        std::string folder = FolderOf(target_, PathForm::Native);
        Sync(folder.empty() ? "." : folder, O_DIRECTORY, progress.waiting);
    }
    if (replaced) replaced->Release(progress.released);
    return true;
}

bool CopyFileReplacing(std::string_view from, std::string_view to, bool failIfExists,
                       std::string_view tempFolder, PathForm form, FileInfo* source) {
    const std::string target = Native(to, form);
    if (failIfExists && (NativeFileExists(target) || NativeDirectoryExists(target))) {
        return Failed(EEXIST);
    }
    ReplacementFile file(to, form, tempFolder);
    if (!file.IsOpen() || !CopyNativeFile(Native(from, form), file.TempPath(), false, nullptr, source)) {
        return false;
    }
    return failIfExists ? file.CommitUnlessExists() : file.Commit();
}

HeldFile::HeldFile(std::FILE* open) {
    if (open) fd_ = ::fcntl(::fileno(open), F_DUPFD_CLOEXEC, 0);
}

HeldFile::~HeldFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<FileInfo> HeldFile::Facts() const {
    return fd_ >= 0 ? StatOpenFile(fd_) : std::nullopt;
}

bool HeldFile::CopyReplacing(std::string_view to) const {
    if (fd_ < 0) return Failed(EBADF);
    ReplacementFile file(to);
    return file.IsOpen() && CopyOpenNativeFile(fd_, file.TempPath()) && file.Commit();
}

bool KeepFileAs(std::string_view from, std::string_view to) {
    if (::link(NativePath(from).c_str(), NativePath(to).c_str()) == 0) return true;
    // No links here (a FAT or network share), or too many of them: the bytes are copied.
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP) return Failed();
    return CopyFileReplacing(from, to, true);
}

void RemoveStaleReplacements(std::string_view target, FileTime olderThan, PathForm form) {
    const std::string native = Native(target, form);
    const std::string prefix = TempPrefix(native);
    const std::unique_ptr<RealFolder> folder = OpenFolderItself(FolderOf(native, PathForm::Native));
    RemoveStaleFiles(*folder, olderThan, [&](const std::string& name) {
        return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
               IsTempSuffix(name.substr(prefix.size()));
    });
}

void RemoveStaleTemporaries(const RealFolder& folder, FileTime olderThan) {
    RemoveStaleFiles(folder, olderThan, [](const std::string& name) {
        // "." + at least one character + "." + the six characters.
        return name.size() > 9 && name[0] == '.' && name[name.size() - 7] == '.' &&
               IsTempSuffix(name.substr(name.size() - 6));
    });
}

}  // namespace platform
