#include "operations/saving/project_export.h"

#include <cstring>
#include <vector>

#include "framework/prompts.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/copy_names.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "operations/project_files.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/text_encoding.h"

namespace {

using NUVKernel::GlobalSession;

// In the order they are copied.
constexpr const char* kProgramFiles[] = {"nuv", "libnuvcore.so", "lenvic"};
constexpr const char* kFolders[] = {"sys", "template", "doc", "doc/00", "doc/00/00", "doc/00/00/00"};

// A text field of the open project's session; empty without one.
template <std::size_t N>
std::string OpenProjectField(const char (session::*field)[N]) {
    const session* current = GlobalSession::Instance()->GetGlobalSession();
    return current ? std::string(current->*field, strnlen(current->*field, N)) : std::string();
}

std::string ProjectRoot() {
    return OpenProjectField(&session::projectRoot);
}

// A folder name's longest start that the temporary export folder's name keeps.
constexpr std::size_t kTemporaryNameKeeps = 200;

// The export under construction: a temporary folder beside the target, removed with all in it
// unless it took the target's name.
class ExportFolder {
public:
    explicit ExportFolder(std::string target)
        : m_target(std::move(target)),
          m_parent(platform::FolderOf(m_target, platform::PathForm::Native)),
          m_prefix(
              TemporaryExportPrefix(platform::FileNameOf(m_target, platform::PathForm::Native))),
          m_temp(platform::NativeTempDirectoryName(m_parent.empty() ? "." : m_parent, m_prefix)) {}
    ~ExportFolder() {
        if (!m_temp.empty()) platform::RemoveNativeTree(m_temp);
    }
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    bool IsMade() const { return !m_temp.empty(); }

    bool MakeFolder(const std::string& relative) {
        return platform::CreateNativeDirectory(At(relative));
    }
    // The folders of relative's path that are missing.
    bool MakeFoldersOf(const std::string& relative) {
        const std::size_t slash = relative.rfind('/');
        if (slash == std::string::npos) return true;
        std::size_t at = 0;
        while ((at = relative.find('/', at + 1)) != std::string::npos && at <= slash) {
            const std::string folder = relative.substr(0, at);
            if (!platform::NativeDirectoryExists(At(folder)) && !MakeFolder(folder)) return false;
        }
        return true;
    }
    bool Copy(const std::string& from, const std::string& relative) {
        return platform::CopyNativeFile(from, At(relative), false);
    }

    // The export, on the disk, under the target's name; a file of that name makes way for it.
    // False, with that file where it was, when it cannot.
    bool TakeTargetName() {
        if (!platform::SetNativeDirectoryModeAsNew(m_temp) ||
            !platform::SyncNativeFileSystem(m_temp)) {
            return false;
        }
        std::string aside;
        if (platform::NativeEntryExists(m_target)) {
            aside = platform::NativeTempFileName(m_parent.empty() ? "." : m_parent, m_prefix);
            if (aside.empty() || !platform::RenameNativeFile(m_target, aside)) {
                if (!aside.empty()) platform::DeleteNativeFile(aside);
                return false;
            }
        }
        if (!platform::RenameNativeUnlessExists(m_temp, m_target)) {
            if (!aside.empty()) platform::RenameNativeUnlessExists(aside, m_target);
            return false;
        }
        m_temp.clear();
        if (!aside.empty()) platform::DeleteNativeFile(aside);
        platform::SyncNativeFileSystem(m_target);
        return true;
    }

    // Where relative is written now, and how the user will find it.
    std::string At(const std::string& relative) const { return m_temp + "/" + relative; }
    std::string Named(const std::string& relative) const { return m_target + "/" + relative; }

private:
    std::string m_target;
    std::string m_parent;
    std::string m_prefix;
    std::string m_temp;
};

// Whether target, or the folder it would be made in, lies in the project folder root.
bool InsideProject(const std::string& target, const std::string& root) {
    const std::string project = platform::NativeRealPath(platform::NativePath(root));
    if (project.empty()) return false;
    std::string path = platform::NativeRealPath(target);
    if (path.empty()) {
        const std::string parent = platform::FolderOf(target, platform::PathForm::Native);
        path = platform::NativeRealPath(parent.empty() ? "." : parent);
        if (path.empty()) return false;
        path += "/" + platform::FileNameOf(target, platform::PathForm::Native);
    }
    return path == project || path.starts_with(project.back() == '/' ? project : project + "/");
}

// The filtered documents written to path by the kernel, which keeps why a write failed.
bool WriteFilteredStore(const std::string& path) {
    return nuvWriteFile(1, path.c_str(), true) == 0 || platform::Failed(StoreWriteFailure());
}

// The store of the filtered documents and its write copy in the export's "sys". The kernel
// takes model paths, in which '\\' separates: a target whose name holds one is written through
// a temporary file and copied in.
bool WriteStore(ExportFolder& folder) {
    const std::string storeFile = platform::NativePath(kStoreFile);
    const std::string writeCopyFile = platform::NativePath(kStoreWriteCopyFile);
    const std::string store = folder.At(storeFile);
    if (store.find('\\') == std::string::npos) return WriteFilteredStore(store);
    const std::string temp = platform::NativeTempFileName(platform::TempDirectory(), "nuv-export-");
    if (temp.empty()) return false;
    const std::string written = temp + ".xml";
    const std::string writeCopy = temp + ".cpy";
    bool ok = WriteFilteredStore(written) && folder.Copy(written, storeFile);
    if (ok && platform::NativeFileExists(writeCopy)) ok = folder.Copy(writeCopy, writeCopyFile);
    for (const std::string& file : {temp, written, writeCopy}) platform::DeleteNativeFile(file);
    return ok;
}

void CopyStoredFiles(ExportFolder& folder, const std::string& root, ExportOutcome& outcome) {
    std::vector<document*> documents;
    NUVKernel::GetFilteredDocuments(documents);
    for (document* doc : documents) {
        if (IsSlot(doc)) continue;
        const std::string stored = Text(nuvGetDocumentPath(doc));
        if (stored.empty() || !platform::FileExists(stored)) {
            outcome.missing.push_back(DocumentLabel(doc));
            continue;
        }
        if (stored.compare(0, root.size(), root) != 0) continue;
        const std::string relative = platform::NativePath(stored.substr(root.size()));
        if (!folder.MakeFoldersOf(relative) || !folder.Copy(platform::NativePath(stored), relative)) {
            outcome.failed = folder.Named(relative);
            return;
        }
    }
}

// The export's parts in their order; answers the first that could not be written, or empty.
std::string Export(ExportFolder& folder, const std::string& root, ExportOutcome& outcome) {
    for (const char* name : kFolders) {
        if (!folder.MakeFolder(name)) return folder.Named(name);
    }
    for (const char* name : kProgramFiles) {
        const std::string program = platform::NativePath(root + name);
        if (!platform::NativeFileExists(program)) continue;
        if (!folder.Copy(program, name) || !platform::SetNativeFileModeLike(folder.At(name), program)) {
            return folder.Named(name);
        }
    }
    for (const char* name : kTemplateFiles) {
        const std::string file = platform::NativePath(std::string(kTemplateFolder) + name);
        const std::string source = platform::NativePath(root) + file;
        if (!platform::NativeFileExists(source)) {
            outcome.missingSources.push_back(source);
        } else if (!folder.Copy(source, file)) {
            return folder.Named(file);
        }
    }
    if (!WriteStore(folder)) return folder.Named(platform::NativePath(kStoreFile));
    CopyStoredFiles(folder, root, outcome);
    return outcome.failed;
}

}  // namespace

std::string TemporaryExportPrefix(const std::string& name) {
    return "." + std::string(platform::CutToWholeCharacters(name, kTemporaryNameKeeps)) +
           ".nuv-export-";
}

bool OpenProjectReadWhole() {
    const session* current = GlobalSession::Instance()->GetGlobalSession();
    if (!current) return false;
    if (current->loaded) return true;
    // A project without a store, or its session backup, holds nothing that was left unread.
    const std::string store = OpenProjectField(&session::storePath);
    return !store.empty() && !platform::FileExists(store) &&
           !platform::FileExists(store + kSessionBackupSuffix);
}

ExportOutcome ExportProjectTo(const std::string& target) {
    ExportOutcome outcome;
    outcome.target = target;
    const std::string root = ProjectRoot();
    if (!OpenProjectReadWhole()) {
        outcome.notReadWhole = true;
    } else if (InsideProject(target, root)) {
        outcome.insideProject = true;
    } else if (platform::NativeDirectoryExists(target)) {
        outcome.folderExisted = true;
    } else {
        platform::ClearLastFailure();
        ExportFolder folder(target);
        outcome.failed = folder.IsMade() ? Export(folder, root, outcome) : target;
        if (outcome.failed.empty() && !folder.TakeTargetName()) outcome.failed = target;
        // Before the temporary folder goes.
        if (!outcome.failed.empty()) outcome.cause = platform::LastFailure();
    }
    if (!outcome.failed.empty()) {
        outcome.missing.clear();
        outcome.missingSources.clear();
    }
    return outcome;
}

void ReportNotReadWhole() {
    fw::ShowMessageBox(
        "Het open NUV is niet volledig ingelezen. Een export ervan zou niet alles "
        "bevatten wat het NUV bevat; er is niets geexporteerd.",
        MB_OK | MB_ICONWARNING);
}

void ReportExport(const ExportOutcome& outcome) {
    if (outcome.notReadWhole) {
        ReportNotReadWhole();
    } else if (outcome.insideProject) {
        fw::ShowMessageBox("De export kan niet in de map van het open NUV worden gemaakt: " +
                               outcome.target + " ligt in " + platform::NativePath(ProjectRoot()) +
                               ". Kies voor de export een plaats buiten het NUV.",
                           MB_OK | MB_ICONWARNING);
    } else if (outcome.folderExisted) {
        fw::ShowMessageBox("De map " + outcome.target + " bestaat al. Kies voor de export een nieuwe naam.",
                           MB_OK | MB_ICONWARNING);
    } else if (!outcome.failed.empty()) {
        fw::ShowMessageBox("Het exporteren is mislukt, omdat " + outcome.failed +
                               " niet kon worden geschreven" + FailureCauseSuffix(outcome.cause) +
                               ".\nEr is niets geexporteerd; wat er onder de naam " +
                               outcome.target + " stond, staat er nog.",
                           MB_OK | MB_ICONERROR);
    } else if (!outcome.missingSources.empty() || !outcome.missing.empty()) {
        std::string text;
        if (!outcome.missingSources.empty()) {
            text =
                "De export is gemaakt, maar deze bestanden van het open NUV ontbreken; zij staan "
                "niet in de export:" +
                LabelLines(outcome.missingSources);
        }
        if (!outcome.missing.empty()) {
            if (!text.empty()) text += "\n\n";
            text +=
                "De export is gemaakt, maar van de volgende documenten is het opgeslagen bestand "
                "niet gevonden; zij staan zonder bestand in de export:" +
                LabelLines(outcome.missing);
        }
        fw::ShowMessageBox(text, MB_OK | MB_ICONWARNING);
    }
}
