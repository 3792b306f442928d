#include "operations/deleting/deleted_stored_files.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/store_keeping.h"
#include "nuvcore/store_numbers.h"
#include "operations/failure_cause.h"
#include "operations/project/program_runs.h"
#include "operations/project_files.h"
#include "operations/texts/capped_lines.h"
#include "platform/failure.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/real_folder.h"
#include "platform/replacement_file.h"
#include "platform/text_mode.h"

namespace {

constexpr std::string_view kRecordHead = "nuv-te-legen 1\n";

bool HasFile(document* doc) {
    const char* name = nuvGetDocumentFileName(doc);
    return name && *name;
}

const session* Current() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    return global ? global->GetGlobalSession() : nullptr;
}

std::string StoreOf(const session* s) {
    return std::string(s->storePath, strnlen(s->storePath, sizeof s->storePath));
}

std::string RootOf(const session* s) {
    return std::string(s->projectRoot, strnlen(s->projectRoot, sizeof s->projectRoot));
}

// A stored file's number and folder as the record may name them: a number of digits and a
// folder of the doc folder, nothing that leads elsewhere.
bool Plausible(std::string_view number, std::string_view folder) {
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos &&
           folder.starts_with("doc\\") && folder.find("..") == std::string_view::npos &&
           folder.find('/') == std::string_view::npos;
}

// The record's files, each as the project at root names it; a line it cannot read is passed
// over.
std::vector<LeftStoredFile> ReadRecord(const std::string& record, const std::string& root) {
    std::vector<LeftStoredFile> files;
    std::string text;
    if (!platform::ReadBinaryFile(record, text) ||
        !std::string_view(text).starts_with(kRecordHead)) {
        return files;
    }
    std::string_view rest = std::string_view(text).substr(kRecordHead.size());
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;
         rest.remove_prefix(end + 1)) {
        const std::string_view line = rest.substr(0, end);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string number(line.substr(0, tab)), folder(line.substr(tab + 1));
        if (Plausible(number, folder))
            files.push_back({root + folder + number + ".nuv", number, folder});
    }
    return files;
}

// Puts files in the record's place, each once; without files the record goes. False, with
// platform::LastFailure telling why, when the record could not be written.
bool WriteRecord(const std::string& record, const std::vector<LeftStoredFile>& files) {
    if (files.empty()) return !platform::FileExists(record) || platform::DeleteFile(record);
    std::string text(kRecordHead);
    std::set<std::string> named;
    for (const LeftStoredFile& f : files) {
        if (named.insert(f.file).second) text += f.number + '\t' + f.folder + '\n';
    }
    platform::ReplacementFile file(record);
    std::FILE* out = file.IsOpen() ? platform::OpenNativeFile(file.TempPath(), "wb") : nullptr;
    if (!out) return false;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), out) == text.size() || platform::Failed();
    return std::fclose(out) == 0 && written && file.Commit();
}

// The copies of the store at storePath that a session may read back or a user may take up
// again: the store, its session backup, its read and write copies, and every file of its folder
// named like it with another part before the extension (the stores kept beside it). false when
// one of them is no regular file of the folder: what it lists cannot be told.
bool StoreCopiesOf(const std::string& storePath, std::vector<std::string>& copies) {
    const std::string folder = platform::FolderOf(storePath);
    const std::string name = platform::FileNameOf(storePath);
    const std::string stem = name.substr(0, name.rfind('.'));
    const std::string extension = name.substr(stem.size());
    const std::set<std::string> own = {name, name + kSessionBackupSuffix,
                                       platform::FileNameOf(StoreReadCopyOf(storePath)),
                                       stem + ".cpy"};
    const platform::RealFolder sys(platform::NativePath(folder), "");
    if (!sys.IsOpen()) return false;
    for (const std::string& entry : sys.Names()) {
        const bool kept = entry.size() > name.size() && entry.starts_with(stem + ".") &&
                          entry.ends_with(extension);
        if (!own.count(entry) && !kept) continue;
        if (sys.Facts(entry).kind != platform::EntryKind::File) return false;
        copies.push_back(folder + entry);
    }
    return true;
}

// The megabytes of the copies of the store read so far, told to steps as the part of all of them.
class CopiesRead final : public ISimpleCallBack {
public:
    CopiesRead(StepProgress& steps, const std::vector<std::string>& copies) : m_steps(steps) {
        for (const std::string& copy : copies) {
            const std::optional<platform::FileInfo> facts = platform::Stat(copy);
            m_total += facts ? facts->size : 0;
        }
    }
    void CallBack() override { m_steps.Done(m_read += kMegabyte, m_total); }

private:
    static constexpr std::uint64_t kMegabyte = 1 << 20;
    StepProgress& m_steps;
    std::uint64_t m_total = 0;
    std::uint64_t m_read = 0;
};

// Of files, those whose numbers no copy of the store lists go to unlisted, the others to
// listed; false when a copy cannot be read to its end, so that what it lists cannot be told.
bool SplitByCopies(const std::string& storePath, const std::vector<LeftStoredFile>& files,
                   std::vector<LeftStoredFile>& unlisted, std::vector<LeftStoredFile>& listed,
                   StepProgress& steps) {
    std::set<std::string> numbers;
    for (const LeftStoredFile& f : files) numbers.insert(f.number);
    std::vector<std::string> copies;
    if (!StoreCopiesOf(storePath, copies)) return false;
    CopiesRead read(steps, copies);
    std::set<std::string> inCopies;
    for (const std::string& copy : copies) {
        const std::optional<std::set<std::string>> found =
            NUVKernel::NumbersListedIn(copy, numbers, &read);
        if (!found) return false;
        inCopies.insert(found->begin(), found->end());
    }
    for (const LeftStoredFile& f : files)
        (inCopies.count(f.number) ? listed : unlisted).push_back(f);
    return true;
}

void AddToRecord(const std::string& store, const std::vector<LeftStoredFile>& files) {
    const session* s = Current();
    if (!s || files.empty()) return;
    const std::string record = DeletedFilesRecordOf(store);
    // Two runs deleting at once take turns; a turn that cannot be had does not keep the files
    // out of the record.
    NUVKernel::StoreTurn turn(store);
    std::vector<LeftStoredFile> all = ReadRecord(record, RootOf(s));
    all.insert(all.end(), files.begin(), files.end());
    platform::ClearLastFailure();
    if (WriteRecord(record, all)) return;
    // Unrecorded, the files are never emptied: nothing is lost, but the user should know.
    fw::ShowMessageBox(
        "De bestanden van de verwijderde documenten konden niet worden genoteerd in " +
            platform::NativePath(record) + FailureCauseSuffix(platform::LastFailure()) +
            ". Ze blijven in het NUV staan en worden niet geleegd.",
        MB_OK | MB_ICONEXCLAMATION);
}

// The stored files that emptying left as they stand under their names, named once.
void TellLeftStanding(const std::vector<std::string>& files) {
    if (files.empty()) return;
    fw::ShowMessageBox(
        "Deze bestanden van verwijderde documenten zijn niet geleegd, want onder "
        "hun naam staat geen gewoon bestand, maar een symbolische koppeling, een "
        "pipe of een map:\n\n" +
            CappedLines(files, "", " bestand(en)"),
        MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::string DeletedFilesRecordOf(const std::string& storePath) {
    return storePath + ".te-legen";
}

void NoteDeletedStoredFiles(const std::vector<document*>& documents) {
    std::vector<LeftStoredFile> files;
    for (document* doc : documents) {
        if (HasFile(doc)) files.push_back(LeftStoredFileOf(doc));
    }
    if (const session* s = Current()) AddToRecord(StoreOf(s), files);
}

void NoteLeftStoredFiles(const std::string& storePath, const std::vector<LeftStoredFile>& files) {
    AddToRecord(storePath, files);
}

std::size_t RecordedStoredFileCount(const std::string& storePath) {
    const session* s = Current();
    return s ? ReadRecord(DeletedFilesRecordOf(storePath), RootOf(s)).size() : 0;
}

void EmptyDeletedStoredFiles(const std::string& store, IDualProgressCallBack& progress) {
    StepProgress steps(progress, 1);
    EmptyDeletedStoredFiles(store, steps);
}

void EmptyDeletedStoredFiles(const std::string& store, StepProgress& steps) {
    // The share of the step that looks through the session and the copies of the store.
    constexpr int kLookedThroughPercent = 30;
    const session* s = Current();
    if (!s) return;
    const std::string record = DeletedFilesRecordOf(store);
    if (!platform::FileExists(record)) return;
    NUVKernel::StoreTurn turn(store);
    if (!turn.Taken() || OtherProgramRunOpen(store)) return;
    steps.Begin("Legen bestanden");
    steps.Within(0, kLookedThroughPercent);
    const std::vector<LeftStoredFile> recorded = ReadRecord(record, RootOf(s));
    std::vector<LeftStoredFile> unlisted, listed;
    if (!SplitByCopies(store, UnlistedStoredFiles(recorded, [&] { steps.Tick(); }), unlisted,
                       listed, steps)) {
        return;
    }
    steps.Within(kLookedThroughPercent, 100);
    const std::size_t total = unlisted.size();
    const std::vector<std::string> leftStanding =
        EmptyStoredFiles(unlisted, [&](std::size_t emptied) { steps.Done(emptied, total); });
    WriteRecord(record, listed);
    steps.End();
    TellLeftStanding(leftStanding);
}
