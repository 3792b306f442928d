#include "operations/saving/project_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/prompts.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuv_store_writer.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/file_facts.h"
#include "operations/copies/copy_names.h"
#include "operations/failure_cause.h"
#include "operations/kernel_text.h"
#include "operations/progress/batch_progress.h"
#include "operations/progress/progress_host.h"
#include "operations/project/inside_project.h"
#include "operations/project_files.h"
#include "operations/saving/export_folder.h"
#include "operations/saving/sync_progress.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/storing/store_write_progress.h"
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

// The filtered documents written to path by the kernel, which keeps why a write failed, shown
// in the running progress by the bytes written of about the open project's store.
bool WriteFilteredStore(const std::string& path) {
    const std::optional<platform::FileInfo> store =
        platform::Stat(OpenProjectField(&session::storePath));
    StoreWriteProgress progress(store ? store->size : 0);
    return NUVKernel::WriteStore(path.c_str(), true, &progress) ==
               NUVKernel::StoreWriteResult::Written ||
           platform::Failed(StoreWriteFailure());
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

// Whether none of the steps of a path leads up.
bool StaysBelow(const std::string& relative) {
    for (std::size_t from = 0; from <= relative.size();) {
        std::size_t to = relative.find('/', from);
        if (to == std::string::npos) to = relative.size();
        if (relative.compare(from, to - from, "..") == 0) return false;
        from = to + 1;
    }
    return true;
}

// Where the stored file (a model path) goes in the export, as the system names it: its path
// below root. Empty for a file that lies elsewhere.
std::string PathInExport(const std::string& stored, const std::string& root) {
    if (!stored.starts_with(root)) return std::string();
    const std::string relative = platform::NativePath(stored.substr(root.size()));
    return StaysBelow(relative) ? relative : std::string();
}

// The documents whose stored files the export copies, the slots left out.
std::vector<document*> DocumentsWithFiles() {
    std::vector<document*> documents;
    NUVKernel::GetFilteredDocuments(documents);
    std::erase_if(documents, [](document* doc) { return IsSlot(doc); });
    return documents;
}

std::uint64_t RecordedBytes(document* doc) {
    return ByteCountFromText(nuvGetDocumentFileSize(doc));
}

std::uint64_t RecordedBytes(const std::vector<document*>& documents) {
    std::uint64_t bytes = 0;
    for (document* doc : documents) bytes += RecordedBytes(doc);
    return bytes;
}

// The stored file of doc copied into the export, its bytes shown in batch. A file that lies
// elsewhere is not exported; one that is missing, or that cannot be read, is named in outcome.
// False when the copy cannot be written, which ends the export.
bool CopyStoredFile(ExportFolder& folder, const std::string& root, document* doc,
                    BatchProgress& batch, ExportOutcome& outcome) {
    const std::string stored = Text(nuvGetDocumentPath(doc));
    // Where the open followed a link at doc, the file is read in the folder it found.
    const std::string source = stored.empty() ? stored : SystemPathOfDocFile(stored);
    const std::string relative = PathInExport(stored, root);
    if (relative.empty() || source.empty()) {
        if (source.empty() || !platform::NativeFileExists(source))
            outcome.missing.push_back(DocumentLabel(doc));
        return true;
    }
    const std::uint64_t recorded = RecordedBytes(doc);
    platform::CopyFailure failure = platform::CopyFailure::None;
    if (folder.CopyNew(source, relative, failure,
                       [&](std::uint64_t bytes) { batch.InCourse(std::min(bytes, recorded)); })) {
        return true;
    }
    if (failure != platform::CopyFailure::Source) {
        outcome.failed = folder.Named(relative);
        return false;
    }
    if (platform::LastFailure() == ENOENT) {
        outcome.missing.push_back(DocumentLabel(doc));
    } else {
        outcome.unreadable.push_back(source);
    }
    // The export goes on: a later failure is told with its own cause.
    platform::ClearLastFailure();
    return true;
}

// The stored files, one by one, under the count of the files copied of the files to copy.
void CopyStoredFiles(ExportFolder& folder, const std::string& root, IDualProgressCallBack& progress,
                     ExportOutcome& outcome) {
    const std::vector<document*> documents = DocumentsWithFiles();
    progress.SetText("Kopieren bestanden");
    BatchProgress batch(progress, static_cast<int>(documents.size()), RecordedBytes(documents));
    for (document* doc : documents) {
        if (!CopyStoredFile(folder, root, doc, batch, outcome)) return;
        batch.Done(RecordedBytes(doc));
    }
}

// The export's parts in their order; answers the first that could not be written, or empty.
std::string Export(ExportFolder& folder, const std::string& root, IDualProgressCallBack& progress,
                   ExportOutcome& outcome) {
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
    CopyStoredFiles(folder, root, progress, outcome);
    return outcome.failed;
}

void ExportInto(const std::string& target, const std::string& root, IDualProgressCallBack& progress,
                ExportOutcome& outcome) {
    if (platform::NativeDirectoryExists(target)) {
        outcome.folderExisted = true;
        return;
    }
    platform::ClearLastFailure();
    ExportFolder folder(target);
    outcome.failed = folder.IsMade() ? Export(folder, root, progress, outcome) : target;
    if (outcome.failed.empty()) {
        SyncProgress sync(progress);
        if (!folder.TakeTargetName([&sync] { sync.Show(); })) outcome.failed = target;
    }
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

ExportOutcome ExportProjectTo(const std::string& target, IDualProgressCallBack& progress) {
    ExportOutcome outcome;
    outcome.target = target;
    const std::string root = OpenProjectRoot();
    if (!OpenProjectReadWhole()) {
        outcome.notReadWhole = true;
    } else if (outcome.projectFolder = OpenProjectFolderHolding(target);
               !outcome.projectFolder.empty()) {
        outcome.insideProject = true;
    } else {
        // The store's write shows in it.
        RunningProgressScope running(&progress);
        progress.SetText("Exporteren...");
        progress.Pump();
        RemoveStaleExportTemporaries(target);
        ExportInto(target, root, progress, outcome);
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
