#pragma once
// The folder of an export under construction: built under a temporary name beside the target,
// a ".<name>.nuv-export-XXXXXX" folder that the export holds locked, and put in the target's
// place in one step, so that a process killed at any moment leaves under the target's name
// either what the user had there or the whole export. What killed exports left beside a target
// is cleared at the next export there.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/native_file.h"

namespace platform {
class RealFolder;
}

// The prefix of the temporary folder of an export to the name: "." and the name, cut to a
// length a folder name can hold with the rest, then ".nuv-export-".
std::string TemporaryExportPrefix(const std::string& name);

// The steps of putting an export in the target's place, for tests that end the process there
// as a kill would.
enum class ExportStep {
    ExchangeNames,    // the export and the file of the target's name swap names
    RemoveOldTarget,  // the file that had the target's name goes
    SetTargetAside,   // where names cannot be swapped: the file of the target's name moves aside
    TakeName,         // then the export takes the name
};
// watch, when set, is called before each step; its false has the swap refused as a file
// system without it refuses it. null: none, as at program start.
void SetExportStepWatch(bool (*watch)(ExportStep step));

class ExportFolder {
public:
    // target: the path the user chose (the system's form).
    explicit ExportFolder(std::string target);
    // Removes the export with everything in it unless it took the target's name.
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    bool IsMade() const { return !m_temp.empty(); }

    bool MakeFolder(const std::string& relative);
    // The folders of relative's path that are missing.
    bool MakeFoldersOf(const std::string& relative);
    // A failure's side goes to failure when one is given.
    bool Copy(const std::string& from, const std::string& relative,
              platform::CopyFailure* failure = nullptr);
    // Copies a stored file, from as its path leads, to the new file relative, making the
    // folders of relative that are missing; made for copying many in a row, the folder of the
    // last copy stays open for the next. A file already under relative is that of an earlier
    // document naming the same stored file, or one of the export's own, and stays: the copy
    // counts as made. A failure's side goes to failure; progress is told the bytes copied.
    bool CopyNew(const std::string& from, const std::string& relative,
                 platform::CopyFailure& failure, const platform::CopyProgress& progress);

    // Puts the export, on the disk, under the target's name. A file of that name makes way:
    // the two swap names in one step and the file goes; where the file system cannot swap
    // names, the file moves aside, the export takes the name and the file goes, and a process
    // killed between those two leaves the file beside the target, from where the next export
    // there puts it back. False, with the file under its name, when the export cannot take it.
    // whileSyncing, when given, is called now and then while the syncs wait for the disk.
    bool TakeTargetName(const std::function<void()>& whileSyncing = {});

    // Where relative is written now, and how the user will find it.
    std::string At(const std::string& relative) const { return m_temp + "/" + relative; }
    std::string Named(const std::string& relative) const { return m_target + "/" + relative; }

private:
    // The export's folder of that name (relative to it), made with the folders above it when
    // missing, and opened for the copies into it.
    const platform::RealFolder* OpenFolder(const std::string& relative);
    bool Sync(const std::string& path, const std::function<void()>& whileSyncing) const;
    bool TakeFreeName();
    bool ExchangeWithTarget();
    bool SetTargetAsideAndTakeName();

    std::string m_target;
    std::string m_parent;  // the target's folder; "." for the working directory
    std::string m_prefix;
    std::string m_temp;
    std::unique_ptr<platform::RealFolder> m_lock;  // the temporary folder, locked
    std::unordered_set<std::string> m_made;        // folders made for copies
    std::string m_openName;                        // the folder of the last copy, made
    std::unique_ptr<platform::RealFolder> m_open;  // and open
};

// Clears what exports to target killed before they ended left beside it, the program's own
// names only and never through a link: a temporary export folder last written more than 30
// minutes ago that no running export holds goes with all in it; a file that an export set
// aside is put back under the target's name when that name is free, else it goes once it is
// as old.
void RemoveStaleExportTemporaries(const std::string& target);
