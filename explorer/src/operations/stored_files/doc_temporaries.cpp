/*
 * Finds, through DocFolderHolding, the doc folder that holds a model path, and derives from it the
 * temporaries folder, the faults on the way to the folders written, and copies within one doc
 * folder. DocFoldersWritable and RemoveStaleDocTemporaries are where the user hears of a fault;
 * the file-wide toldFault keeps repeated checks quiet until the fault changes or clears, and
 * ResetDocTemporariesState clears it.
 */
#include "operations/stored_files/doc_temporaries.h"

#include <memory>

#include "framework/prompts.h"
#include "operations/project_files.h"
#include "operations/stored_files/doc_folder.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/real_folder.h"
#include "platform/replacement_file.h"

namespace {

// The fault last told about writing into doc; the same one is not told again.
std::string toldFault;

}  // namespace

std::string DocTemporariesFolder(const std::string& pathUnderDoc) {
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(pathUnderDoc);
    if (!doc) return std::string();
    const std::string folder = doc->SystemPath(DocFolderOf(pathUnderDoc));
    // A doc folder with a fault gives an empty path here, and it stays empty rather than becoming
    // a temporaries path at the file system's root.
    return folder.empty() ? folder : folder + "/" + kDocTemporaries;
}

std::string DocFoldersFault(const std::string& pathUnderDoc) {
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(pathUnderDoc);
    if (!doc) return std::string();
    std::string fault;
    // Only the fault matters, not the folder opened: the temporaries folder is checked first, and
    // the stored file's folder only while that one is sound, so the first fault met is the one
    // told.
    doc->Open(kDocTemporaries, fault);
    if (fault.empty()) doc->OpenFolderOf(pathUnderDoc, fault);
    return fault;
}

std::string NothingStoredText(const std::string& fault) {
    return fault +
           " Er worden geen bestanden in het NUV opgeslagen zolang dat zo is; maak er een gewone "
           "map van.";
}

bool DocFoldersWritable(const std::string& pathUnderDoc) {
    const std::string fault = DocFoldersFault(pathUnderDoc);
    // E.g. fault X first: told, false; X again: silent, false; then "": true, and toldFault is
    // cleared, so a later X is told once more.
    if (fault.empty() || fault == toldFault) {
        toldFault = fault;
        return fault.empty();
    }
    toldFault = fault;
    fw::ShowMessageBox(NothingStoredText(fault), MB_OK | MB_ICONWARNING);
    return false;
}

bool CopyWithinDocFolder(const std::string& from, const std::string& to) {
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(to);
    if (!doc || !doc->Fault().empty()) return true;
    const std::string source = doc->SystemPath(from);
    return !platform::NativeFileExists(source) ||
           platform::CopyFileReplacing(source, doc->SystemPath(to), false, DocTemporariesFolder(to),
                                       platform::PathForm::Native);
}

void RemoveStaleDocTemporaries(const std::string& projectPath) {
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(projectPath + "doc");
    if (!doc) return;
    std::string fault;
    // Only a temporaries folder reached as a real folder is swept.
    if (const std::unique_ptr<platform::RealFolder> temporaries =
            doc->Open(kDocTemporaries, fault)) {
        platform::RemoveStaleTemporaries(*temporaries, platform::kStaleReplacementAge);
        return;
    }
    // A null folder with no fault is one not made yet or not to be entered: nothing to remove and
    // nothing to tell.
    if (fault.empty()) return;
    // A fault of the doc folder itself picks the text about the stored files; otherwise the text
    // speaks of the temporaries.
    const bool docItself = !doc->Fault().empty();
    fw::ShowMessageBox(
        fault + (docItself ? " De opgeslagen bestanden van het NUV worden daar niet gelezen of "
                             "geleegd, en er kunnen geen bestanden aan het NUV worden toegevoegd "
                             "zolang dat zo is."
                           : " De tijdelijke bestanden van het NUV worden daar niet opgeruimd, en "
                             "er kunnen geen bestanden aan het NUV worden toegevoegd zolang dat "
                             "zo is."),
        MB_OK | MB_ICONWARNING);
}

void ResetDocTemporariesState() {
    toldFault.clear();
}
