#pragma once
// Exporting the open project as a new project folder: the program files, the three template
// files, a store of the documents that pass the current filters (all when none is set) and
// their stored files. An export either stands whole or leaves nothing behind.
#include <string>
#include <vector>

struct ExportOutcome {
    std::string target;
    bool folderExisted = false;  // nothing was done
    std::string failed;          // what could not be written; empty when the export stands
    std::string keptFile;        // where a file of the target's name is after a failed export
    std::vector<std::string> missing;  // labels of documents exported without their stored file
};

// Writes the export into the new folder target (a path as the user chose it). A file of that
// name is replaced only by an export that stands; an existing folder is left alone.
ExportOutcome ExportProjectTo(const std::string& target);
// Tells the user what went wrong, or which documents went without their stored file; nothing
// after an export without trouble.
void ReportExport(const ExportOutcome& outcome);
