/*
 * Gives a slot document a file. Link reads the file's facts and copies the file to the document's
 * stored path. It then writes name, times, size, checksum and the first base index, and writes the
 * store, noting each failure for the batch. TakeBackLinkedFile undoes a link after a cancel.
 */
#include "operations/adding/link_file.h"

#include <memory>
#include <optional>

#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_session.h"
#include "operations/adding/file_checksum.h"
#include "operations/adding/file_facts.h"
#include "operations/progress/progress_callback.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/store_copy.h"
#include "operations/storing/store_write.h"
#include "platform/path.h"
#include "platform/real_folder.h"

LinkedName SplitLinkedFileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // This split is at the first '.', where SplitFileName uses the last. "x." stays whole as the
    // name "x.", and ".profile" gives an empty name with the extension profile.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return {name, std::string()};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

namespace {

void TakeLinkedFileFacts(document* doc, const std::string& path, const FileFactTexts& facts) {
    const LinkedName linked = SplitLinkedFileName(path);
    nuvSetDocumentFileName(doc, linked.name.c_str());
    nuvSetDocumentFileExtension(doc, linked.extension.c_str());
    nuvSetDocumentAccessDate(doc, facts.accessTime.c_str());
    nuvSetDocumentCreationDate(doc, facts.creationTime.c_str());
    nuvSetDocumentModifyingDate(doc, facts.modificationTime.c_str());
    nuvSetDocumentFileSize(doc, facts.size.c_str());
    nuvSetDocumentChecksum(doc, ChecksumText(FileCrc32(path)).c_str());
}

// The link itself; what went wrong is noted for the batch's message.
bool Link(document* doc, const std::string& path, IDualProgressCallBack& progress) {
    const std::optional<FileFactTexts> facts = ReadFileFacts(path);
    if (!doc || !facts) {
        NoteFileSkipped(path);
        return false;
    }
    progress.SetSize(ByteCountFromText(facts->size.c_str()));
    const std::string stored = nuvGetDocumentPath(doc);
    if (!CopyFileIntoStore(path, stored, progress)) {
        NoteFileNotStored(path);
        return false;
    }
    // The facts are written only after the copy worked, so a failed copy leaves doc untouched.
    TakeLinkedFileFacts(doc, path, *facts);
    nuvSetDocumentBaseIndex(doc, nuvGetFirstBaseIndex());
    // Only the session's provisional document records its stored file, which CancelAddSession
    // passes to TakeBackLinkedFile.
    if (doc == addSession.currentDocument && addSession.provisional) {
        addSession.linkedStoredFile = stored;
    }
    // A failed store write is only noted: doc keeps the file and true is returned.
    if (WriteOwnStore() != NUVKernel::StoreWriteResult::Written) NoteStoreWriteFailed();
    return true;
}

}  // namespace

bool LinkFileToDocument(document* doc, const std::string& path, IDualProgressCallBack& progress) {
    const bool linked = Link(doc, path, progress);
    // This runs whether or not the link worked.
    FinishAddBatch();
    return linked;
}

void TakeBackLinkedFile(const std::string& storedFile) {
    if (!WriteStoreAndReport()) return;
    // Removed where the copy put it, through real folders only.
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(storedFile);
    std::string fault;
    if (const std::unique_ptr<platform::RealFolder> folder =
            doc ? doc->OpenFolderOf(storedFile, fault) : nullptr) {
        folder->RemoveEntry(platform::FileNameOf(storedFile));
    }
}
