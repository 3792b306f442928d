/*
 * Builds an export in a temporary folder beside the target and then puts it in the target's place.
 * The constructor names the temporary folder from the target's name, creates it and locks it.
 * Copies go through At, MakeFoldersOf and CopyNew, which keeps the folder of the last copy open.
 * TakeTargetName syncs the build and renames or exchanges it into the target, after which the
 * destructor has nothing to remove. RemoveStaleExportTemporaries finds leftovers by the same
 * prefix and six-character suffix, and a settable step watch can observe or refuse each placement
 * step.
 */
#include "operations/saving/export_folder.h"

#include <cerrno>
#include <utility>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/real_folder.h"
#include "platform/replacement_file.h"
#include "platform/sync_waiting.h"
#include "platform/text_encoding.h"

namespace {

// A folder name's longest start that the temporary export folder's name keeps.
constexpr std::size_t kTemporaryNameKeeps = 200;
// Null lets every step go ahead.
bool (*stepWatch)(ExportStep) = nullptr;

bool Step(ExportStep step) {
    // A watch that returns false makes ExchangeWithTarget treat the name exchange as unsupported;
    // the other steps ignore the result.
    return !stepWatch || stepWatch(step);
}

std::string FolderOrHere(const std::string& path) {
    const std::string folder = platform::FolderOf(path, platform::PathForm::Native);
    // A bare name such as "out" has no folder part, so the working directory "." becomes the
    // parent.
    return folder.empty() ? "." : folder;
}

// mkdtemp's and mkstemp's six characters after the prefix.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    // With prefix ".out.nuv-export-", ".out.nuv-export-a1B2c3" matches; five or seven trailing
    // characters, or a '_' among them, do not.
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    for (char c : name.substr(prefix.size())) {
        if ((c < 'a' || c > 'z') && (c < 'A' || c > 'Z') && (c < '0' || c > '9')) return false;
    }
    return true;
}

}  // namespace

std::string TemporaryExportPrefix(const std::string& name) {
    // Cutting to whole characters keeps a multi-byte character from being split at the cut.
    return "." + std::string(platform::CutToWholeCharacters(name, kTemporaryNameKeeps)) +
           ".nuv-export-";
}

void SetExportStepWatch(bool (*watch)(ExportStep step)) {
    stepWatch = watch;
}

ExportFolder::ExportFolder(std::string target)
    : m_target(std::move(target)),
      m_parent(FolderOrHere(m_target)),
      m_prefix(TemporaryExportPrefix(platform::FileNameOf(m_target, platform::PathForm::Native))),
      m_temp(platform::NativeTempDirectoryName(m_parent, m_prefix)) {
    // An empty name means no temporary folder was made: IsMade reports false and no lock is taken.
    if (m_temp.empty()) return;
    // Locked for as long as the export lives, so that the clean-up of another export leaves it;
    // a file system without locks leaves that to the age of the folder.
    m_lock = std::make_unique<platform::RealFolder>(
        m_parent, platform::FileNameOf(m_temp, platform::PathForm::Native));
    m_lock->TryLock();
}

ExportFolder::~ExportFolder() {
    // m_temp is empty once the export holds the target's name, so the destructor leaves it;
    // otherwise the whole temporary tree is removed.
    if (!m_temp.empty()) platform::RemoveNativeTree(m_temp);
}

bool ExportFolder::MakeFolder(const std::string& relative) {
    return platform::CreateNativeDirectory(At(relative));
}

bool ExportFolder::MakeFoldersOf(const std::string& relative) {
    // For "a/b/c.txt" the loop stops at the slash after "a" and then at the one after "a/b",
    // making "a" and then "a/b" when they are missing; a name with no slash needs no folder.
    const std::size_t slash = relative.rfind('/');
    if (slash == std::string::npos) return true;
    std::size_t at = 0;
    while ((at = relative.find('/', at + 1)) != std::string::npos && at <= slash) {
        const std::string folder = relative.substr(0, at);
        if (!platform::NativeDirectoryExists(At(folder)) && !MakeFolder(folder)) return false;
    }
    return true;
}

bool ExportFolder::Copy(const std::string& from, const std::string& relative,
                        platform::CopyFailure* failure) {
    return platform::CopyNativeFile(from, At(relative), false, failure);
}

const platform::RealFolder* ExportFolder::OpenFolder(const std::string& relative) {
    // A copy into the same folder as the last one reuses the folder already open.
    if (m_open && relative == m_openName) return m_open.get();
    m_open.reset();
    // The trailing "/" makes MakeFoldersOf include relative itself, so "a/b" makes "a" and "a/b",
    // and the empty top folder makes nothing; m_made spares later copies these checks.
    if (!m_made.contains(relative)) {
        if (!MakeFoldersOf(relative + "/")) return nullptr;
        m_made.insert(relative);
    }
    auto open = std::make_unique<platform::RealFolder>(m_temp, relative);
    if (!open->IsOpen()) {
        // Records ENOTDIR as the last failure, so the caller can tell why no folder opened.
        platform::Failed(ENOTDIR);
        return nullptr;
    }
    m_open = std::move(open);
    m_openName = relative;
    return m_open.get();
}

bool ExportFolder::CopyNew(const std::string& from, const std::string& relative,
                           platform::CopyFailure& failure, const platform::CopyProgress& progress) {
    const std::size_t slash = relative.rfind('/');
    const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    const platform::RealFolder* folder =
        OpenFolder(slash == std::string::npos ? std::string() : relative.substr(0, slash));
    if (!folder) {
        failure = platform::CopyFailure::Target;
        return false;
    }
    if (platform::CopyNativeFileInto(from, *folder, name, &failure, progress)) return true;
    // Only a target-side failure with EEXIST counts as success: the file already there stays, and
    // the failure state is cleared so that the caller sees a made copy.
    if (failure != platform::CopyFailure::Target || platform::LastFailure() != EEXIST) return false;
    platform::ClearLastFailure();
    failure = platform::CopyFailure::None;
    return true;
}

bool ExportFolder::Sync(const std::string& path, const std::function<void()>& whileSyncing) const {
    return platform::SyncFileSystemWaiting(path, whileSyncing);
}

bool ExportFolder::TakeTargetName(const std::function<void()>& whileSyncing) {
    // Closes the folder held open for copies before the export's name changes.
    m_open.reset();
    // The mode is reset and the tree synced before any rename, so the target never names an export
    // that is not yet on the disk.
    if (!platform::SetNativeDirectoryModeAsNew(m_temp) || !Sync(m_temp, whileSyncing)) {
        return false;
    }
    const bool taken =
        platform::NativeEntryExists(m_target) ? ExchangeWithTarget() : TakeFreeName();
    if (taken) Sync(m_target, whileSyncing);
    return taken;
}

bool ExportFolder::TakeFreeName() {
    // Fails rather than overwrite anything that took the name in the meantime.
    if (!platform::RenameNativeUnlessExists(m_temp, m_target)) return false;
    m_temp.clear();
    return true;
}

bool ExportFolder::ExchangeWithTarget() {
    const platform::Exchange exchange = Step(ExportStep::ExchangeNames)
                                            ? platform::ExchangeNativeEntries(m_temp, m_target)
                                            : platform::Exchange::Unsupported;
    // Moving the target aside is the fallback both where the system cannot exchange names and when
    // the step watch refused.
    if (exchange == platform::Exchange::Unsupported) return SetTargetAsideAndTakeName();
    if (exchange == platform::Exchange::Failed) return false;
    // The temporary name holds what had the target's name.
    const std::string old = std::exchange(m_temp, std::string());
    if (platform::NativeDirectoryExists(old)) {
        // A folder took the target's name after it was looked at: it gets its name back.
        if (platform::ExchangeNativeEntries(old, m_target) == platform::Exchange::Done) {
            // After the swap back, old again holds the export, so the destructor removes it.
            m_temp = old;
        }
        return false;
    }
    Step(ExportStep::RemoveOldTarget);
    // Only a file can be here, because a folder at old returned above.
    platform::DeleteNativeFile(old);
    return true;
}

bool ExportFolder::SetTargetAsideAndTakeName() {
    // The aside name carries the export prefix, so an aside file left by a killed run is one
    // RemoveStaleExportTemporaries finds and puts back.
    const std::string aside = platform::NativeTempFileName(m_parent, m_prefix);
    if (aside.empty()) return false;
    Step(ExportStep::SetTargetAside);
    if (!platform::RenameNativeFile(m_target, aside)) {
        // On a failed move the target keeps its name and the aside entry is removed.
        platform::DeleteNativeFile(aside);
        return false;
    }
    Step(ExportStep::TakeName);
    if (!TakeFreeName()) {
        // Moves the old target back, so a failed take leaves the user's file under its name.
        platform::RenameNativeUnlessExists(aside, m_target);
        return false;
    }
    Step(ExportStep::RemoveOldTarget);
    platform::DeleteNativeFile(aside);
    return true;
}

void RemoveStaleExportTemporaries(const std::string& target) {
    const std::string parent = FolderOrHere(target);
    const std::string name = platform::FileNameOf(target, platform::PathForm::Native);
    const std::string prefix = TemporaryExportPrefix(name);
    const platform::RealFolder folder(parent, "");
    const platform::FileTime staleBefore =
        platform::SystemTimeAsFileTime() - platform::kStaleReplacementAge;
    for (const std::string& entry : folder.Names()) {
        // Only this target's prefix followed by six letters or digits is touched.
        if (!IsTemporaryName(entry, prefix)) continue;
        const platform::EntryFacts facts = folder.Facts(entry);
        const bool stale = facts.writeTime < staleBefore;
        if (facts.kind == platform::EntryKind::Folder) {
            // Held for as long as it is removed, so that no export starts to use it meanwhile.
            const platform::RealFolder build(parent, entry);
            // A folder that a running export holds fails TryLock and stays; a fresh folder stays
            // even when it is unlocked.
            if (stale && build.TryLock()) folder.RemoveTree(entry);
        } else if (facts.kind != platform::EntryKind::Missing &&
                   !folder.RenameUnlessTaken(entry, name) && stale) {
            folder.RemoveEntry(entry);
        }
    }
}
