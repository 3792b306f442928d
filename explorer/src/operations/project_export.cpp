/*
 * Exports the open project into a new folder. ExportProjectTo sets aside any file of the target's
 * name and makes the folder. Export then creates the fixed folders, copies the program and
 * template files, has the kernel write the filtered store and copies the stored files found under
 * the project root. ExportFolder records the folders and files it makes, so a failure deletes them
 * in reverse order and brings the set-aside file back; success deletes the set-aside file instead.
 * ReportExport turns the outcome into at most one message box.
 */
#include "operations/project_export.h"

#include <cstring>
#include <vector>

#include "framework/prompts.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/copy_names.h"
#include "operations/kernel_text.h"
#include "operations/project_files.h"
#include "platform/native_file.h"
#include "platform/path.h"

namespace {

using NUVKernel::GlobalSession;

// In the order they are copied.
constexpr const char* kProgramFiles[] = {"nuv", "libnuvcore.so", "lenvic"};
// Each folder follows its parent, because MakeFolder creates one level and records it for
// TakeBack.
constexpr const char* kFolders[] = {"sys", "template", "doc", "doc/00", "doc/00/00", "doc/00/00/00"};

std::string ProjectRoot() {
    const session* current = GlobalSession::Instance()->GetGlobalSession();
    return current ? std::string(current->projectRoot, strnlen(current->projectRoot, sizeof current->projectRoot))
                   : std::string();
}

// What one export made, so that a failed export can take it all back.
class ExportFolder {
public:
    explicit ExportFolder(std::string target) : m_target(std::move(target)) {}

    // Keeps a file of the target's name aside, so that the folder can take its place.
    bool SetAsideFile() {
        // With nothing of that name, there is nothing to set aside.
        if (!platform::NativeFileExists(m_target)) return true;
        // The aside name is made in the target's own folder, so the rename stays within that
        // folder.
        m_aside = platform::NativeTempFileName(platform::FolderOf(m_target, platform::PathForm::Native),
                                               ".nuv-export-");
        if (m_aside.empty() || !platform::RenameNativeFile(m_target, m_aside)) {
            // A name obtained but not renamed onto is deleted, so no stray file is left.
            if (!m_aside.empty()) platform::DeleteNativeFile(m_aside);
            m_aside.clear();
            return false;
        }
        return true;
    }
    bool MakeFolder(const std::string& relative) {
        const std::string path = At(relative);
        // Only folders made here are recorded, so TakeBack never removes one that existed before.
        if (!platform::CreateNativeDirectory(path)) return false;
        m_folders.push_back(path);
        return true;
    }
    // The folders of relative's path that are missing.
    bool MakeFoldersOf(const std::string& relative) {
        const std::size_t slash = relative.rfind('/');
        if (slash == std::string::npos) return true;
        std::size_t at = 0;
        // Visits each slash up to the last. For "doc/01/02/f.pdf" it tests "doc", "doc/01" and
        // "doc/01/02"; starting from at + 1 skips a slash at index 0.
        while ((at = relative.find('/', at + 1)) != std::string::npos && at <= slash) {
            const std::string folder = relative.substr(0, at);
            // Folders that already exist are passed over and not recorded, so they survive a
            // take-back.
            if (!platform::NativeDirectoryExists(At(folder)) && !MakeFolder(folder)) return false;
        }
        return true;
    }
    bool Copy(const std::string& from, const std::string& relative) {
        const std::string to = At(relative);
        if (!platform::CopyNativeFile(from, to, false)) {
            platform::DeleteNativeFile(to);  // a copy cut short
            return false;
        }
        m_files.push_back(to);
        return true;
    }
    // A file the kernel wrote into the export.
    void Adopt(const std::string& relative) { m_files.push_back(At(relative)); }

    // The export stands: the file set aside goes.
    void Keep() {
        if (!m_aside.empty()) platform::DeleteNativeFile(m_aside);
        m_aside.clear();
    }
    // Everything the export made goes, and a file set aside comes back. Answers where that file
    // is now: the target, or the name it was kept under when it cannot go back; empty without one.
    std::string TakeBack() {
        // Files go first, then folders in reverse order of making, children before parents, so
        // each folder is empty when it is removed.
        for (auto file = m_files.rbegin(); file != m_files.rend(); ++file) platform::DeleteNativeFile(*file);
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder) {
            platform::RemoveNativeDirectory(*folder);
        }
        // The target itself was made in ExportProjectTo, not by MakeFolder, so it is removed
        // separately.
        platform::RemoveNativeDirectory(m_target);
        m_files.clear();
        m_folders.clear();
        std::string kept;
        // If the rename back fails, the file stays under its aside name, which is returned so the
        // report can say where it is.
        if (!m_aside.empty()) kept = platform::RenameNativeFile(m_aside, m_target) ? m_target : m_aside;
        m_aside.clear();
        return kept;
    }
    std::string At(const std::string& relative) const { return m_target + "/" + relative; }

private:
    std::string m_target;
    std::string m_aside;
    std::vector<std::string> m_files;
    std::vector<std::string> m_folders;
};

// The store of the filtered documents and its write copy in the export's "sys". The kernel
// takes model paths, in which '\' separates: a target whose name holds one is written through
// a temporary file and copied in.
bool WriteStore(ExportFolder& folder) {
    const std::string storeFile = platform::NativePath(kStoreFile);
    const std::string writeCopyFile = platform::NativePath(kStoreWriteCopyFile);
    const std::string store = folder.At(storeFile);
    if (store.find('\\') == std::string::npos) {
        // Any non-zero answer from nuvWriteFile is failure, and nothing is adopted.
        if (nuvWriteFile(1, store.c_str(), true) != 0) return false;
        folder.Adopt(storeFile);
        // The write copy is adopted only when the kernel made it beside the store.
        if (platform::NativeFileExists(folder.At(writeCopyFile))) folder.Adopt(writeCopyFile);
        return true;
    }
    const std::string temp = platform::NativeTempFileName(platform::TempDirectory(), "nuv-export-");
    if (temp.empty()) return false;
    const std::string written = temp + ".xml";
    // The write copy is looked for under the same base with the .cpy ending, as the kernel writes
    // it beside what it writes.
    const std::string writeCopy = temp + ".cpy";
    bool ok = nuvWriteFile(1, written.c_str(), true) == 0 && folder.Copy(written, storeFile);
    if (ok && platform::NativeFileExists(writeCopy)) ok = folder.Copy(writeCopy, writeCopyFile);
    // All three are deleted whether the copy succeeded or not; the export keeps only its own
    // copies.
    for (const std::string& file : {temp, written, writeCopy}) platform::DeleteNativeFile(file);
    return ok;
}

void CopyStoredFiles(ExportFolder& folder, const std::string& root, ExportOutcome& outcome) {
    std::vector<document*> documents;
    NUVKernel::GetFilteredDocuments(documents);
    for (document* doc : documents) {
        // Slots are skipped: they are neither copied nor reported missing.
        if (IsSlot(doc)) continue;
        const std::string stored = Text(nuvGetDocumentPath(doc));
        // An empty path or an absent file is only reported; the export goes on without it.
        if (stored.empty() || !platform::FileExists(stored)) {
            outcome.missing.push_back(DocumentLabel(doc));
            continue;
        }
        // Files stored outside the project root are left out without a report, having no path
        // relative to it.
        if (stored.compare(0, root.size(), root) != 0) continue;
        const std::string relative = platform::NativePath(stored.substr(root.size()));
        if (!folder.MakeFoldersOf(relative) || !folder.Copy(platform::NativePath(stored), relative)) {
            // The first failure stops the copying; Export answers outcome.failed as its result.
            outcome.failed = folder.At(relative);
            return;
        }
    }
}

// The export's parts in their order; answers the first that could not be written, or empty.
std::string Export(ExportFolder& folder, const std::string& root, ExportOutcome& outcome) {
    for (const char* name : kFolders) {
        // The first item that cannot be made is answered as its full path inside the export.
        if (!folder.MakeFolder(name)) return folder.At(name);
    }
    for (const char* name : kProgramFiles) {
        const std::string program = platform::NativePath(root + name);
        // A missing program file is skipped, not treated as a failure.
        if (!platform::NativeFileExists(program)) continue;
        // The copy takes the original's mode bits, and a failure to set them fails the export like
        // a failed copy.
        if (!folder.Copy(program, name) || !platform::SetNativeFileModeLike(folder.At(name), program)) {
            return folder.At(name);
        }
    }
    for (const char* name : kTemplateFiles) {
        const std::string file = std::string(kTemplateFolder) + name;
        // Unlike program files, each template file must be present; a missing one fails the
        // export.
        if (!folder.Copy(platform::NativePath(root + file), platform::NativePath(file))) {
            return folder.At(platform::NativePath(file));
        }
    }
    if (!WriteStore(folder)) return folder.At(platform::NativePath(kStoreFile));
    // A missing stored file only lands in outcome.missing; a failed copy lands in outcome.failed.
    CopyStoredFiles(folder, root, outcome);
    return outcome.failed;
}

}  // namespace

ExportOutcome ExportProjectTo(const std::string& target) {
    ExportOutcome outcome;
    outcome.target = target;
    // An existing folder is never written into; the outcome only records that it existed.
    if (platform::NativeDirectoryExists(target)) {
        outcome.folderExisted = true;
        return outcome;
    }
    ExportFolder folder(target);
    // A file of the target's name must be set aside before the folder can be made there; either
    // failure names the target.
    if (!folder.SetAsideFile() || !platform::CreateNativeDirectory(target)) {
        outcome.failed = target;
    } else {
        outcome.failed = Export(folder, ProjectRoot(), outcome);
    }
    if (outcome.failed.empty()) {
        folder.Keep();
    } else {
        outcome.keptFile = folder.TakeBack();
        // A taken-back export holds no documents, so there are no missing files to report.
        outcome.missing.clear();
    }
    return outcome;
}

void ReportExport(const ExportOutcome& outcome) {
    // Only one message is shown, checked in this order: an existing folder, a failure, then
    // missing stored files.
    if (outcome.folderExisted) {
        fw::ShowMessageBox("De map " + outcome.target + " bestaat al. Kies voor de export een nieuwe naam.",
                           MB_OK | MB_ICONWARNING);
    } else if (!outcome.failed.empty()) {
        std::string text = "Het exporteren is mislukt: " + outcome.failed +
                           " kon niet worden geschreven.\nWat de export al had gemaakt, is verwijderd.";
        // keptFile equal to target means the rename back worked; any other non-empty name means
        // the file stays set aside.
        if (outcome.keptFile == outcome.target) {
            text += "\nHet bestand " + outcome.target + " staat weer op zijn plaats.";
        } else if (!outcome.keptFile.empty()) {
            text += "\nHet bestand " + outcome.target + " staat nu onder de naam " + outcome.keptFile + ".";
        }
        fw::ShowMessageBox(text, MB_OK | MB_ICONERROR);
    } else if (!outcome.missing.empty()) {
        fw::ShowMessageBox("De export is gemaakt, maar van de volgende documenten is het opgeslagen "
                           "bestand niet gevonden; zij staan zonder bestand in de export:" +
                               LabelLines(outcome.missing),
                           MB_OK | MB_ICONWARNING);
    }
}
