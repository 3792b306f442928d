#include "operations/adding/add_file.h"

#include <optional>

#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/file_checksum.h"
#include "operations/adding/file_facts.h"
#include "operations/adding/same_file_flags.h"
#include "operations/kernel_text.h"
#include "operations/progress/progress_host.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/project_state.h"
#include "operations/stored_files/store_copy.h"
#include "operations/storing/store_write.h"

namespace {

constexpr std::size_t kLongestName = 255;

// The dialogs, and what a test put in their place.
struct AddSteps {
    SameFileQuestion question;
    AddItemForm form;
};

AddSteps& Dialogs() {
    static AddSteps dialogs;
    return dialogs;
}

AddSteps& Replaced() {
    static AddSteps replaced;
    return replaced;
}

// The name and version the file is added under.
struct Naming {
    std::string name;
    std::string version = "00001";
};

// A document of the project holds a file of this size and checksum.
bool EqualFile(document* doc, const std::string& size, const std::string& checksum) {
    return size == nuvGetDocumentFileSize(doc) && checksum == nuvGetDocumentChecksum(doc);
}

// The file under its own name, as the version after found, the current document of that name.
Naming NextVersion(const std::string& name, document* found) {
    return {name, NextVersionText(nuvGetDocumentVersion(found))};
}

// A name no current document has with this extension: the fewest '_' in front. When every such
// name is taken before it grows too long, the file becomes the next version of found, the
// document of its own name: numbered after an underscored name's document, it would take the
// version of a document it does not follow.
Naming NewName(const std::string& name, const std::string& extension, document* found) {
    std::string candidate = name;
    while (candidate.size() < kLongestName) {
        candidate.insert(0, 1, '_');
        if (!nuvGetDocumentExisting(candidate.c_str(), extension.c_str())) return {candidate};
    }
    return NextVersion(name, found);
}

void AskAboutSameFile(document* found, int outcome) {
    ResetSameFileChoice();
    const SameFileQuestion& question =
        Replaced().question ? Replaced().question : Dialogs().question;
    if (question) question(found, outcome);
}

// The file's name and extension as its document stores them, so that they are looked up as they
// are stored.
FileNameParts StoredNameParts(const std::string& path) {
    const FileNameParts parts = SplitFileName(path);
    return {StoredText(parts.name), StoredText(parts.extension)};
}

// The user's answer for a file the project holds already; none when the file is left out.
std::optional<Naming> NameForKnownFile(const FileNameParts& parts, document* found,
                                       const FileFactTexts& facts, const std::string& checksum) {
    AskAboutSameFile(found, EqualFile(found, facts.size, checksum) ? 0 : 1);
    if (sameFileIgnore || sameFileIgnoreAll) return std::nullopt;
    if (sameFileNewFile) return NewName(parts.name, parts.extension, found);
    return NextVersion(parts.name, found);
}

// Without an open project the form added nothing and there is no store to write. A large store
// takes seconds to write: the progress and the windows the form uncovered are painted first.
void WriteStoreForAdministrator(IDualProgressCallBack& progress) {
    if (!IsAdministrator() || !kernel::SessionOpen()) return;
    progress.Pump();
    if (WriteOwnStore() != NUVKernel::StoreWriteResult::Written) NoteStoreWriteFailed();
}

}  // namespace

void AddFileToProject(const std::string& path) {
    IDualProgressCallBack& progress = CurrentProgress();
    progress.StepTotal();
    progress.Pump();
    const FileNameParts parts = StoredNameParts(path);
    const std::optional<FileFactTexts> facts = ReadFileFacts(path);
    if (!facts) {
        NoteFileSkipped(path);
        return;
    }
    if (sameFileIgnoreAll || batchAborted) return;
    switch (CheckCompressedFile(path, true)) {
    case 1:
        return;
    case 2:
        // No form is open here: the session's document is an earlier file's, confirmed and
        // stored, so it stays in the project.
        batchAborted = true;
        ResetAddSession();
        return;
    }
    if (QueueForZip(path)) {
        WriteStoreAfterAddedFile();
        return;
    }

    progress.SetSize(ByteCountFromText(facts->size.c_str()));
    const std::string checksum = ChecksumText(FileCrc32(path, progress));
    // Cancelled before its form: the file is left out, and the batch stops.
    if (progress.IsCancelled()) return;
    Naming naming{parts.name};
    if (document* found = nuvGetDocumentExisting(parts.name.c_str(), parts.extension.c_str())) {
        std::optional<Naming> answer = NameForKnownFile(parts, found, *facts, checksum);
        if (!answer) return;
        naming = *answer;
    }
    addSession.fileFacts = {naming.name,  path,           parts.extension,          facts->size,
                            naming.version, facts->creationTime, facts->modificationTime, checksum};
    RunMetadataForm();
    WriteStoreAfterAddedFile();
}

void WriteStoreAfterAddedFile() {
    // The document of a zip bundle being collected has no stored file yet.
    if (addSession.mode == 3 && addSession.currentDocument) return;
    WriteStoreForAdministrator(CurrentProgress());
}

bool CopyAddedFileIntoStore(document* doc) {
    const FileFacts& facts = addSession.fileFacts;
    IDualProgressCallBack& progress = CurrentProgress();
    progress.SetSize(ByteCountFromText(facts.size.c_str()));
    if (CopyFileIntoStore(facts.path, nuvGetDocumentPath(doc), progress)) return true;
    // A copy the user cancelled went as asked.
    if (!progress.IsCancelled()) NoteFileNotStored(facts.path);
    TakeOutUnstoredDocument(doc);
    return false;
}

void RunMetadataForm() {
    const AddItemForm& form = Replaced().form ? Replaced().form : Dialogs().form;
    if (form) form();
}

void SetAddDialogs(SameFileQuestion question, AddItemForm form) {
    Dialogs() = {std::move(question), std::move(form)};
}

void SetSameFileQuestion(SameFileQuestion question) {
    Replaced().question = std::move(question);
}

void SetAddItemForm(AddItemForm form) {
    Replaced().form = std::move(form);
}

void ResetAddFileState() {
    ResetAddSessionState();
    ResetSameFileFlags();
    ResetAddBatchReport();
    SetSameFileQuestion({});
    SetAddItemForm({});
}
