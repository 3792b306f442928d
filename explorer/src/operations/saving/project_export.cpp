#include "operations/saving/project_export.h"

#include <cstring>
#include <vector>

#include "framework/prompts.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/copy_names.h"
#include "operations/doc_folder.h"
#include "operations/failure_cause.h"
#include "operations/inside_project.h"
#include "operations/kernel_text.h"
#include "operations/project_files.h"
#include "operations/saving/export_folder.h"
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

enum class Copied { Whole, LeftOut, NotWritten };

// The file source copied into the export at relative. A source that cannot be read is left out
// and named in outcome, and what was begun of its copy goes.
Copied CopyInto(ExportFolder& folder, const std::string& source, const std::string& relative,
                ExportOutcome& outcome) {
    platform::CopyFailure failure = platform::CopyFailure::None;
    if (folder.Copy(source, relative, &failure)) return Copied::Whole;
    if (failure != platform::CopyFailure::Source) return Copied::NotWritten;
    platform::DeleteNativeFile(folder.At(relative));
    outcome.unreadable.push_back(source);
    // The export goes on: a later failure is told with its own cause.
    platform::ClearLastFailure();
    return Copied::LeftOut;
}

void CopyStoredFiles(ExportFolder& folder, const std::string& root, ExportOutcome& outcome) {
    std::vector<document*> documents;
    NUVKernel::GetFilteredDocuments(documents);
    for (document* doc : documents) {
        if (IsSlot(doc)) continue;
        const std::string stored = Text(nuvGetDocumentPath(doc));
        const std::string source = stored.empty() ? stored : SystemPathOfDocFile(stored);
        if (source.empty() || !platform::NativeFileExists(source)) {
            outcome.missing.push_back(DocumentLabel(doc));
            continue;
        }
        if (stored.compare(0, root.size(), root) != 0) continue;
        const std::string relative = platform::NativePath(stored.substr(root.size()));
        if (!folder.MakeFoldersOf(relative) ||
            CopyInto(folder, source, relative, outcome) == Copied::NotWritten) {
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
        const Copied copied = CopyInto(folder, program, name, outcome);
        if (copied == Copied::NotWritten ||
            (copied == Copied::Whole &&
             !platform::SetNativeFileModeLike(folder.At(name), program))) {
            return folder.Named(name);
        }
    }
    for (const char* name : kTemplateFiles) {
        const std::string file = platform::NativePath(std::string(kTemplateFolder) + name);
        const std::string source = platform::NativePath(root) + file;
        if (!platform::NativeFileExists(source)) {
            outcome.missingSources.push_back(source);
        } else if (CopyInto(folder, source, file, outcome) == Copied::NotWritten) {
            return folder.Named(file);
        }
    }
    if (!WriteStore(folder)) return folder.Named(platform::NativePath(kStoreFile));
    CopyStoredFiles(folder, root, outcome);
    return outcome.failed;
}

void ExportInto(const std::string& target, const std::string& root, ExportOutcome& outcome) {
    if (platform::NativeDirectoryExists(target)) {
        outcome.folderExisted = true;
        return;
    }
    platform::ClearLastFailure();
    ExportFolder folder(target);
    outcome.failed = folder.IsMade() ? Export(folder, root, outcome) : target;
    if (outcome.failed.empty() && !folder.TakeTargetName()) outcome.failed = target;
    // Before the temporary folder goes.
    if (!outcome.failed.empty()) outcome.cause = platform::LastFailure();
}

// The closing list of what the export went without, one section for each kind; nothing when it
// lacks nothing.
void ReportLeftOut(const ExportOutcome& outcome) {
    const struct {
        const std::vector<std::string>& names;
        const char* heading;
    } sections[] = {
        {outcome.missingSources,
         "De export is gemaakt, maar deze bestanden van het geopende NUV ontbreken; zij staan "
         "niet in de export:"},
        {outcome.unreadable,
         "De export is gemaakt, maar deze bestanden van het geopende NUV konden niet worden "
         "gelezen; zij staan niet in de export:"},
        {outcome.missing,
         "De export is gemaakt, maar van de volgende documenten is het bestand in het NUV niet "
         "gevonden; zij staan zonder bestand in de export:"},
    };
    std::string text;
    for (const auto& section : sections) {
        if (section.names.empty()) continue;
        if (!text.empty()) text += "\n\n";
        text += section.heading + LabelLines(section.names);
    }
    if (!text.empty()) fw::ShowMessageBox(text, MB_OK | MB_ICONWARNING);
}

}  // namespace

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
    const std::string root = OpenProjectRoot();
    if (!OpenProjectReadWhole()) {
        outcome.notReadWhole = true;
    } else if (outcome.projectFolder = OpenProjectFolderHolding(target);
               !outcome.projectFolder.empty()) {
        outcome.insideProject = true;
    } else {
        RemoveStaleExportTemporaries(target);
        ExportInto(target, root, outcome);
    }
    if (!outcome.failed.empty()) {
        outcome.missing.clear();
        outcome.missingSources.clear();
        outcome.unreadable.clear();
    }
    return outcome;
}

void ReportNotReadWhole() {
    fw::ShowMessageBox(
        "Het geopende NUV is niet volledig ingelezen. Een export ervan zou niet alles "
        "bevatten wat het NUV bevat; er is niets geexporteerd.",
        MB_OK | MB_ICONWARNING);
}

void ReportExport(const ExportOutcome& outcome) {
    if (outcome.notReadWhole) {
        ReportNotReadWhole();
    } else if (outcome.insideProject) {
        fw::ShowMessageBox("De export kan niet in de map van het geopende NUV worden gemaakt: " +
                               outcome.target + " ligt in " + outcome.projectFolder +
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
    } else {
        ReportLeftOut(outcome);
    }
}
