#pragma once
// Exporting the open project as a new project folder: the program files, the three template
// files, a store of the documents that pass the current filters (all when none is set) and
// their stored files. The export is built under a temporary name beside the target
// (export_folder.h) and takes the target's name only when it is whole; the open project is never
// changed.
#include <string>
#include <vector>

#include "operations/progress/progress_callback.h"

struct ExportOutcome {
    std::string target;
    bool notReadWhole = false;   // the open project was not read whole: nothing was done
    bool insideProject = false;  // the target lies in the open project's folder: nothing was done
    std::string projectFolder;   // that folder, or the real folder its doc links to
    bool folderExisted = false;  // nothing was done
    std::string failed;          // what could not be written; empty when the export stands
    int cause = 0;               // why failed could not be written, as FailureCause takes it
    // Template files of the open project that are missing: the export went on without them.
    std::vector<std::string> missingSources;
    // Files of the open project (stored files, program or template files) that could not be
    // read: the export went on without them.
    std::vector<std::string> unreadable;
    std::vector<std::string> missing;  // labels of documents exported without their stored file
};

// Whether the open project was read whole, so that an export of it holds all it holds.
bool OpenProjectReadWhole();

// Writes the export into the new folder target (a path as the user chose it). A file of that
// name is replaced only by an export that stands; an existing folder is left alone. What
// earlier exports to target left when they were killed is cleared first. progress shows each
// part as it goes: the store's write, the stored files copied of those to copy, and the sync
// that puts the export on the disk before it takes the target's name.
ExportOutcome ExportProjectTo(const std::string& target, IDualProgressCallBack& progress);
// The same, shown nowhere.
inline ExportOutcome ExportProjectTo(const std::string& target) {
    DummyDualCallback none;
    return ExportProjectTo(target, none);
}
// Tells the user what went wrong or was refused, or which files the export lacks; nothing
// after an export without trouble.
void ReportExport(const ExportOutcome& outcome);
// The message that an open project not read whole is not exported.
void ReportNotReadWhole();
