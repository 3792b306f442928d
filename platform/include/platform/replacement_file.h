#pragma once
// A file written beside its target and put in the target's place in one rename, so that a
// write that fails anywhere leaves the old file whole.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/released_file.h"

namespace platform {

class RealFolder;

// How long a new file of a replacement is taken for one that a write still running makes:
// as long as a lock file stays fresh. Older ones were left by a killed process.
inline constexpr FileTime kStaleReplacementAge = 30 * kFileTimeTicksPerMinute;

class ReplacementFile {
public:
    // Refuses (IsOpen false) when an existing target is a folder or may not be written. The
    // new file is made beside the target, or in tempFolder (same form as target, made when
    // missing), which must lie on the target's file system; a tempFolder that is a link, a
    // file or anything but a real folder is refused too.
    explicit ReplacementFile(std::string_view target, PathForm form = PathForm::Model,
                             std::string_view tempFolder = {});
    ~ReplacementFile();  // deletes the new file unless it was committed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return !temp_.empty(); }
    // The new file (native form), to be written completely before Commit.
    const std::string& TempPath() const { return temp_; }
    // Gives the new file the target's permissions, puts it on the disk and renames it over the
    // target; the folder is synced after the rename, so that a power cut leaves either file.
    bool Commit();
    // What a commit that lasts tells meanwhile: waiting now and then while the new file and the
    // folder are put on the disk (SyncWaiting), released as the space of the file it replaces is
    // given back in steps (FileToRelease).
    struct Progress {
        std::function<void()> waiting;
        ReleaseReport released;
    };
    // As Commit, telling progress.
    bool Commit(const Progress& progress);
    // As Commit, but an existing target stays as it is and the commit fails.
    bool CommitUnlessExists();
    // As Commit, without putting anything on the disk: for files that are not the archive's,
    // which their writer syncs once when it has written them all.
    bool CommitUnsynced();

private:
    bool CommitRenaming(bool replace, bool sync, const Progress& progress = {});

    std::string target_;  // native form
    std::string temp_;
};

// Copies from over to through a ReplacementFile (its new file made in tempFolder when one is
// given), keeping the last-write time: afterwards to is either what it was or a whole copy, and
// what stood under its name (a link, another name of a file) is replaced, not written through.
// With failIfExists an existing target stays and the copy fails. Paths in form. source gets the
// facts of the file copied, as the copy opened it.
bool CopyFileReplacing(std::string_view from, std::string_view to, bool failIfExists,
                       std::string_view tempFolder = {}, PathForm form = PathForm::Model,
                       FileInfo* source = nullptr);

// The very file a reader opened, held open after the reader has closed it: its facts and its
// bytes stay that file's, whatever has taken its name since (a file only ever replaced by a
// rename keeps its bytes).
class HeldFile {
public:
    explicit HeldFile(std::FILE* open);  // holds nothing for null
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    std::optional<FileInfo> Facts() const;
    // Its bytes copied over to (a model path) through a ReplacementFile, keeping its last-write
    // time.
    bool CopyReplacing(std::string_view to) const;

private:
    int fd_ = -1;
};

// The file's bytes under a second name, which must be free: a hard link, at once and without
// more disk, or a copy as CopyFileReplacing makes it where the file system has no links. For a
// file that is only ever replaced by a rename, never written in place, the second name keeps
// the bytes it has now. Model paths.
bool KeepFileAs(std::string_view from, std::string_view to);

// The new files that replacements of target left when their process was killed: files of
// target's folder named "." + its name + "." + six letters or digits, last written more than
// olderThan ago. Removes them and no other file; a target's folder that is a link (or reached
// through one below its own folder) is not looked into.
void RemoveStaleReplacements(std::string_view target, FileTime olderThan,
                             PathForm form = PathForm::Model);
// The new files that replacements left in a temporary folder of theirs, opened as folder
// (through real folders only), when their process was killed: files named "." + a target's
// name + "." + six letters or digits, last written more than olderThan ago. Removes them and
// no other file, never what a link leads to; nothing where folder is not open.
void RemoveStaleTemporaries(const RealFolder& folder, FileTime olderThan);

}  // namespace platform
