/*
 * Checks that the way from a project folder to its doc folder's temporaries folder, and to a
 * stored file's folder, runs through real folders only, and tells the user in Dutch when it does
 * not. WayFault opens a RealFolder along a relative way and turns the entry where it stopped into
 * a message. DocFoldersFault checks the temporaries way first and the file's folder second.
 * DocFoldersWritable and RemoveStaleDocTemporaries show that message. toldFault is state shared
 * between calls that keeps DocFoldersWritable from repeating one message; ResetDocTemporariesState
 * clears it.
 */
#include "operations/doc_temporaries.h"

#include "framework/prompts.h"
#include "operations/project_files.h"
#include "platform/path.h"
#include "platform/real_folder.h"
#include "platform/replacement_file.h"

namespace {

// The fault last told about writing into doc; the same one is not told again.
std::string toldFault;

// The Dutch name of the entry the way stopped at; WayFault asks it only for a link, a file or
// another kind.
const char* KindText(platform::EntryKind kind) {
    switch (kind) {
    case platform::EntryKind::Link: return "een symbolische koppeling";
    case platform::EntryKind::File: return "een bestand";
    default: return "een speciaal bestand";
    }
}

// The fault of the way to relative below base (both in the system's form), or "".
std::string WayFault(const std::string& base, const std::string& relative) {
    const platform::RealFolder folder(platform::AbsolutePath(base, platform::PathForm::Native),
                                      relative);
    if (folder.IsOpen()) return std::string();
    // Only an entry that exists and is no folder is a fault. A missing step, or one this user may
    // not open, gives "", so a write may go on and make it.
    switch (folder.StoppedKind()) {
    case platform::EntryKind::Link:
    case platform::EntryKind::File:
    case platform::EntryKind::Other:
        return folder.StoppedAt() + " is geen gewone map, maar " + KindText(folder.StoppedKind()) +
               ".";
    default: return std::string();  // a step not made yet, or a folder this user may not open
    }
}

std::string TemporariesWay() {
    return std::string("doc/") + kDocTemporaries;
}

}  // namespace

std::string DocTemporariesFolder(const std::string& pathUnderDoc) {
    const std::string doc = DocFolderOf(pathUnderDoc);
    return doc.empty() ? std::string() : doc + "\\" + kDocTemporaries;
}

std::string DocFoldersFault(const std::string& pathUnderDoc) {
    const std::string doc = DocFolderOf(pathUnderDoc);
    if (doc.empty()) return std::string();
    // The last three characters of doc are taken as the doc folder's own name. docStart is where
    // that name begins, and base is the project folder before it.
    const std::size_t docStart = doc.size() - 3;
    const std::string base = platform::NativePath(doc.substr(0, docStart));
    std::string fault = WayFault(base, TemporariesWay());
    if (fault.empty()) {
        const std::string folder = platform::FolderOf(pathUnderDoc);
        // The file's folder is taken from docStart on, that is relative to the project and
        // starting at the doc folder. It is checked only when the temporaries way is sound, so one
        // message names one fault.
        fault = WayFault(base, platform::NativePath(folder.substr(docStart)));
    }
    return fault;
}

bool DocFoldersWritable(const std::string& pathUnderDoc) {
    const std::string fault = DocFoldersFault(pathUnderDoc);
    // A fault equal to the one last told is not shown again. A sound result empties toldFault, so
    // a fault that comes back later is told anew.
    if (fault.empty() || fault == toldFault) {
        toldFault = fault;
        return fault.empty();
    }
    toldFault = fault;
    fw::ShowMessageBox(fault +
                           " Er worden geen bestanden in het NUV opgeslagen zolang dat zo is; maak "
                           "er een gewone map van.",
                       MB_OK | MB_ICONWARNING);
    return false;
}

void RemoveStaleDocTemporaries(const std::string& projectPath) {
    const std::string base = platform::NativePath(projectPath);
    const std::string fault = WayFault(base, TemporariesWay());
    if (fault.empty()) {
        // Removes only where every step is a real folder, and only what is older than
        // kStaleReplacementAge.
        platform::RemoveStaleTemporaries(base, TemporariesWay(), platform::kStaleReplacementAge);
        return;
    }
    // Unlike DocFoldersWritable, this message is shown every time and is not weighed against
    // toldFault.
    fw::ShowMessageBox(fault +
                           " De tijdelijke bestanden van het NUV worden daar niet opgeruimd, en er "
                           "kunnen geen bestanden aan het NUV worden toegevoegd zolang dat zo is.",
                       MB_OK | MB_ICONWARNING);
}

void ResetDocTemporariesState() {
    toldFault.clear();
}
