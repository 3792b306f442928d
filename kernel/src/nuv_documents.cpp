/*
 * Answers the interface's questions about the current session's documents: it counts and indexes
 * them through the document filter, finds which fall in a folder, reads and sets the texts of
 * their stored files, and builds the path of that file. Folder membership counts a document once
 * for each of its two reference lists that names the folder, so one document can fill two
 * positions in a folder's numbering. Setters store sanitized texts and report changes to the
 * file-name index and the folder-documents stamp, and setting the unique id also reapplies the
 * version-link rule.
 */
#include "nuvcore/nuv_documents.h"

#include <cstring>
#include <string>
#include <string_view>

#include "current_session.h"
#include "document_filter.h"
#include "file_name_index.h"
#include "folder_documents_stamp.h"
#include "numbering.h"
#include "store_writer.h"
#include "text_pool.h"
#include "version_links.h"
#include "visible_documents.h"

namespace NUVKernel::detail {
namespace {

// This is the size of the pool buffer that nuvGetDocumentPath returns; a path of this length or
// more is not written into it.
constexpr std::size_t kDocumentPathSize = 512;

template <typename Ref>
bool RefersTo(const Ref* refs, const void* folder) {
    for (; refs; refs = refs->next) {
        if (refs->target == folder) return true;
    }
    return false;
}

// Number of the document's two reference lists that refer to folder.
int ListsReferringTo(const document* doc, const void* folder) {
    // Each bool adds as 0 or 1, so a document that reaches the folder through both its base index
    // and its sub-index list counts 2.
    return RefersTo(doc->baseIndex, folder) + RefersTo(doc->subIndices, folder);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Whether a stored file named by path and number stays inside the project's doc folder: path
// starts with the folder "doc", no part of it is empty (but the end), "." or "..", and the
// number holds no separator. Stores from elsewhere may carry anything in these texts.
bool StaysInDocFolder(const char* path, const char* number) {
    // A number such as "..\x" is refused before the path is looked at.
    if (number && std::strpbrk(number, "\\/")) return false;
    std::string_view rest = path ? path : "";
    bool first = true;
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        std::string_view part = rest.substr(0, end);
        // The first part must be exactly "doc", and later parts reject empty, "." and "..", so
        // "doc\..\x" fails at "..". A trailing separator empties the rest and ends the loop
        // without producing an empty part.
        if (first ? part != "doc" : (part.empty() || part == "." || part == "..")) return false;
        first = false;
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
    }
    // An empty or null path never enters the loop and is refused.
    return !first;
}

}  // namespace

int VisibleCount(const session* s, const document* doc, const void* folder) {
    if (!doc->documentType || !doc->documentType->active) return 0;
    int lists = ListsReferringTo(doc, folder);
    // Without history, a document that has a newer version is hidden.
    if (lists == 0 || (!s->history && doc->newer)) return 0;
    return PassesDocumentFilter(s, doc) ? lists : 0;
}

}  // namespace NUVKernel::detail

using namespace NUVKernel::detail;

// ---- Lookup ----

int nuvGetNoDocuments() {
    session* s = CurrentSession();
    if (!s) return 0;
    int count = 0;
    for (document* doc = s->documents; doc; doc = doc->next) count += PassesDocumentFilter(s, doc);
    return count;
}

document* nuvGetDocument(int n) {
    session* s = CurrentSession();
    if (!s || n < 0) return nullptr;
    for (document* doc = s->documents; doc; doc = doc->next) {
        // n falls only on documents that pass the filter, so it counts filtered positions in the
        // same order nuvGetNoDocuments counts them.
        if (PassesDocumentFilter(s, doc) && n-- == 0) return doc;
    }
    return nullptr;
}

document* nuvGetFirstDocument() {
    session* s = CurrentSession();
    return s ? s->documents : nullptr;
}

document* nuvGetNextDocument(document* doc) { return doc ? doc->next : nullptr; }

document* nuvGetDocumentExisting(const char* fileName, const char* fileExtension) {
    return FirstCurrentWithFile(CurrentSession(), fileName, fileExtension);
}

// Unlike nuvGetNoDocumentsInSubIndex, this count ignores the type's active state and the history
// setting.
int nuvGetNoAllDocumentsInSubIndex(void* folder) {
    session* s = CurrentSession();
    if (!s) return 0;
    int count = 0;
    for (document* doc = s->documents; doc; doc = doc->next) {
        int lists = ListsReferringTo(doc, folder);
        if (lists && PassesDocumentFilter(s, doc)) count += lists;
    }
    return count;
}

int nuvGetNoDocumentsInSubIndex(void* folder) {
    session* s = CurrentSession();
    if (!s) return 0;
    int count = 0;
    for (document* doc = s->documents; doc; doc = doc->next) count += VisibleCount(s, doc, folder);
    return count;
}

document* nuvGetDocumentInSubIndex(void* folder, int n) {
    session* s = CurrentSession();
    if (!s || n < 0) return nullptr;
    for (document* doc = s->documents; doc; doc = doc->next) {
        // Each document takes as many positions as VisibleCount gives. With counts 0, 2, 1 and n
        // 1, n goes 1, then -1, so the second document is returned.
        n -= VisibleCount(s, doc, folder);
        if (n < 0) return doc;
    }
    return nullptr;
}

// ---- Getters ----

const char* nuvGetDocumentFileName(document* doc) { return doc->fileName; }
const char* nuvGetDocumentFileExtension(document* doc) { return doc->fileExtension; }
const char* nuvGetDocumentFileSize(document* doc) { return doc->fileSize; }
const char* nuvGetDocumentCreationDate(document* doc) { return doc->cTime; }
const char* nuvGetDocumentAccessDate(document* doc) { return doc->aTime; }
const char* nuvGetDocumentModifyingDate(document* doc) { return doc->mTime; }
const char* nuvGetDocumentChecksum(document* doc) { return doc->checksum; }
const char* nuvGetDocumentVersion(document* doc) { return doc->version; }
const char* nuvGetDocumentUniqueId(document* doc) { return doc->uniqueId; }
document* nuvGetDocumentNewer(document* doc) { return doc->newer; }
document_type* nuvGetDocumentDocumentType(document* doc) { return doc->documentType; }

base_index* nuvGetDocumentBaseIndex(document* doc) {
    return doc->baseIndex ? doc->baseIndex->target : nullptr;
}

// ---- Setters ----

void nuvSetDocumentFileName(document* doc, const char* text) {
    doc->fileName = sanitizeText(text);
    NoteFileNameChanged(doc);
    NoteFolderDocumentsChanged();
}
void nuvSetDocumentFileExtension(document* doc, const char* text) {
    doc->fileExtension = sanitizeText(text);
    NoteFileNameChanged(doc);
}
void nuvSetDocumentFileSize(document* doc, const char* text) { doc->fileSize = sanitizeText(text); }
void nuvSetDocumentCreationDate(document* doc, const char* text) {
    doc->cTime = sanitizeText(text);
}
void nuvSetDocumentAccessDate(document* doc, const char* text) { doc->aTime = sanitizeText(text); }
void nuvSetDocumentModifyingDate(document* doc, const char* text) {
    doc->mTime = sanitizeText(text);
}
void nuvSetDocumentChecksum(document* doc, const char* text) { doc->checksum = sanitizeText(text); }
void nuvSetDocumentVersion(document* doc, const char* text) { doc->version = sanitizeText(text); }

bool nuvSetDocumentUniqueId(document* doc, const char* text) {
    doc->uniqueId = sanitizeText(text);
    NoteFolderDocumentsChanged();  // the version links follow the id
    session* s = CurrentSession();
    // Without a session the rule is not applied, and the result is whether doc has no newer
    // version.
    if (!s) return doc->newer == nullptr;
    // Returns true only when ApplyVersionLinkRule gives back null.
    return ApplyVersionLinkRule(s, doc) == nullptr;
}

// ---- The stored file ----

// A path that would leave the doc folder, or would not fit the buffer, is given as the empty
// text: every file operation on it fails, and no other file is ever named.
char* nuvGetDocumentPath(document* doc) {
    // The buffer is allocated first so that every exit, including each refusal, returns it.
    char* buffer = PoolAllocate(kDocumentPathSize);
    session* s = CurrentSession();
    if (!s || !doc || !StaysInDocFolder(doc->path, doc->number)) return buffer;
    // projectRoot may fill its array without a terminator, so strnlen bounds it by
    // kProjectRootSize.
    std::string root(s->projectRoot, strnlen(s->projectRoot, kProjectRootSize));
    std::string path = StoredFilePath(root.c_str(), doc->path, doc->number);
    // A path of 512 characters or more is not copied, since the buffer also needs room for the
    // terminator.
    if (path.size() < kDocumentPathSize) std::memcpy(buffer, path.data(), path.size());
    return buffer;
}
