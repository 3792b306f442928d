#include "nuvcore/nuv_document_life.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "current_session.h"
#include "document_unlink.h"
#include "file_name_index.h"
#include "folder_documents_stamp.h"
#include "model_defaults.h"
#include "model_records.h"
#include "new_records.h"
#include "numbering.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuv_documents.h"
#include "nuvcore/nuv_element_lines.h"
#include "platform/file_system.h"
#include "version_links.h"
#include "walk_pulse.h"

namespace NUVKernel::detail {
namespace {

// The texts nuvCopyDocument copies live in buffers of this size.
constexpr std::size_t kCopyBufferSize = 500;

// The facts of a document's stored file.
constexpr char* document::*kFileFacts[] = {
    &document::uniqueId,      &document::version,  &document::fileName,
    &document::fileExtension, &document::fileSize, &document::cTime,
    &document::aTime,         &document::mTime,    &document::checksum};

bool SameText(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

bool IsEmpty(const char* text) { return !text || !*text; }

template <typename Ref, typename Folder>
Ref* NewFolderReference(Folder* folder) {
    return NewModelRecord<Ref>(nullptr, folder->type, folder->id, folder);
}

void MakeCurrent(session* s) { GlobalSession::Instance()->SetSession(s, false); }

// ---- Changing the type: both carrying passes ----

// Calls visit(reference, value) for the values of an instance paired with the field
// references of its type, until either list runs out.
template <typename Visit>
void ForEachValue(const complex_element_reference* link, Visit&& visit) {
    if (!link->type || !link->target) return;
    simple_element_type_reference* ref = link->type->simpleElements;
    simple_element* value = link->target->values;
    for (; ref && value; ref = ref->next, value = value->next) {
        if (visit(ref, value)) return;
    }
}

void ClearCarried(complex_element_reference* links) {
    for (; links; links = links->next) {
        if (!links->target) continue;
        for (simple_element* v = links->target->values; v; v = v->next) v->carried = false;
    }
}

// Takes over from's text when to is empty, and marks both as carried.
void Carry(simple_element* to, simple_element* from) {
    if (IsEmpty(to->value)) to->value = from->value;
    to->carried = true;
    from->carried = true;
}

// By group: each new link takes the values of the first old link of the same group.
void CarryByGroup(complex_element_reference* fresh, complex_element_reference* old) {
    for (complex_element_reference* n = fresh; n; n = n->next) {
        complex_element_reference* o = old;
        while (o && o->type != n->type) o = o->next;
        if (!o || !n->target || !o->target) continue;
        simple_element* to = n->target->values;
        simple_element* from = o->target->values;
        for (; to && from; to = to->next, from = from->next) Carry(to, from);
    }
}

// The first old value not yet carried whose field is field, or NULL.
simple_element* FindUncarried(complex_element_reference* old, simple_element_type* field) {
    simple_element* found = nullptr;
    for (complex_element_reference* o = old; o && !found; o = o->next) {
        ForEachValue(o, [&](simple_element_type_reference* ref, simple_element* value) {
            if (value->carried || ref->target != field) return false;
            found = value;
            return true;
        });
    }
    return found;
}

// By field: each value still open takes the first open old value of the same field.
void CarryByField(complex_element_reference* fresh, complex_element_reference* old) {
    for (complex_element_reference* n = fresh; n; n = n->next) {
        ForEachValue(n, [&](simple_element_type_reference* ref, simple_element* value) {
            if (value->carried) return false;
            if (simple_element* from = FindUncarried(old, ref->target)) Carry(value, from);
            return false;
        });
    }
}

// ---- Numbering ----

// The next document number whose stored file is not there, and its folder. A number whose
// file exists is taken: by another program run on the same project (the lock file is only
// advisory) or by a document deleted since, whose emptied file stays. The new document's file
// never takes that file's place.
void TakeFreeDocumentNumber(session* s, document* doc) {
    const std::string root(s->projectRoot, strnlen(s->projectRoot, sizeof s->projectRoot));
    do {
        doc->number = MakeDocumentNumber(s);
        doc->path = MakeDocumentFolder(doc->number);
    } while (platform::Stat(StoredFilePath(root.c_str(), doc->path, doc->number)));
}

// ---- Taking documents out ----

// What taking doc out of s's document list changes besides the list: the indexes and the
// version links of the copies that pointed at it. Its number stays used.
void NoteRemoved(session* s, document* doc) {
    NoteDocumentUnlinked(s, doc);
    RelinkAfterRemoval(s, doc);
}

// ---- Copying into another session ----

// The first document type of s with the given description.
document_type* TypeByDescription(session* s, const char* description) {
    for (document_type* t = s->documentTypes; t; t = t->next) {
        if (SameText(t->description, description)) return t;
    }
    return nullptr;
}

// How many underscores the source's name needs to be new in target, or -1 when the name
// would no longer fit its buffer.
int UnderscoresNeeded(session* target, const document* source) {
    std::string name = source->fileName ? source->fileName : "";
    int count = 0;
    while (HoldsFile(target, name.c_str(), source->fileExtension)) {
        if (name.size() + 1 >= kCopyBufferSize) return -1;
        name.insert(0, 1, '_');
        ++count;
    }
    return count;
}

char* WithUnderscores(const char* text, int count) {
    std::string prefixed(static_cast<std::size_t>(count), '_');
    if (text) prefixed += text;
    return CopyIntoBuffer(prefixed.c_str(), kCopyBufferSize);
}

void CopyFileFacts(document* to, const document* from) {
    for (char* document::*fact : kFileFacts) {
        to->*fact = CopyIntoBuffer(from->*fact, kCopyBufferSize);
    }
}

// Places copy in the counterparts of the source's folders; a folder without counterpart is
// left out.
void CopyFolderPlaces(document* copy, const document* source) {
    for (base_index_reference* r = source->baseIndex; r; r = r->next) {
        if (r->target && r->target->externalSession) {
            nuvSetDocumentBaseIndex(copy, r->target->externalSession);
        }
    }
    for (sub_index_reference* r = source->subIndices; r; r = r->next) {
        if (r->target && r->target->externalSession) {
            nuvSetDocumentSubIndex(copy, r->target->externalSession);
        }
    }
}

// The value lines of doc as line number and value, read while doc's session is current.
std::vector<std::pair<int, char*>> ValueLines(document* doc) {
    std::vector<std::pair<int, char*>> lines;
    int count = nuvGetDocumentNoElementLines(doc);
    for (int i = 0; i < count; ++i) {
        simple_element_type* field = nullptr;
        char* text = nullptr;
        char* value = nullptr;
        bool isValue = false;
        nuvGetDocumentElementLine(doc, &field, i, &text, &isValue, &value);
        if (isValue) lines.emplace_back(i, value);
    }
    return lines;
}

}  // namespace
}  // namespace NUVKernel::detail

using namespace NUVKernel::detail;
using NUVKernel::GlobalSession;

document* nuvInsertDocument(document_type* type) {
    session* s = CurrentSession();
    if (!s) return nullptr;
    auto* doc = static_cast<document*>(GlobalSession::Create(NUVKernel::CreateDocument));
    if (!doc) return nullptr;
    doc->next = s->documents;
    s->documents = doc;
    doc->documentType = type;
    doc->elementLinks = NewDocumentElementLinks(s, type ? type->complexElements : nullptr);
    doc->id = MakeUid(s);
    TakeFreeDocumentNumber(s, doc);
    SetNewRecordTexts(doc);
    doc->state = nuvdefaults::Active();
    for (char* document::*fact : kFileFacts) doc->*fact = nuvdefaults::Empty();
    doc->baseIndex = nullptr;
    doc->subIndices = nullptr;
    doc->newer = nullptr;
    NoteDocumentLinked(s, doc);
    NoteFolderDocumentsChanged();
    return doc;
}

void nuvRemoveDocument(document* doc) {
    NUVKernel::RemoveDocuments(&doc, 1);
}

document* nuvCopyDocument(session* target, document* source) {
    session* own = CurrentSession();
    if (!own || !target || !source) return nullptr;
    MakeCurrent(target);
    document_type* type =
        TypeByDescription(target, source->documentType ? source->documentType->description : "");
    int underscores = type ? UnderscoresNeeded(target, source) : -1;
    if (underscores < 0) {  // no such type, or no free name within the buffer
        MakeCurrent(own);
        return nullptr;
    }
    if (underscores > 0) {
        source->fileName = WithUnderscores(source->fileName, underscores);
        source->uniqueId = WithUnderscores(source->uniqueId, underscores);
        NoteFileNameChanged(source);
    }
    document* copy = nuvInsertDocument(type);
    CopyFileFacts(copy, source);
    NoteFileNameChanged(copy);
    CopyFolderPlaces(copy, source);
    MakeCurrent(own);
    std::vector<std::pair<int, char*>> lines = ValueLines(source);
    MakeCurrent(target);
    for (const auto& [line, value] : lines) nuvSetDocumentElementLine(copy, line, value);
    MakeCurrent(own);
    return copy;
}

void nuvUpdateDocumentType(document* doc, document_type* type) {
    session* s = CurrentSession();
    if (!s || !doc) return;
    complex_element_reference* old = doc->elementLinks;
    doc->documentType = type;
    doc->elementLinks = NewDocumentElementLinks(s, type ? type->complexElements : nullptr);
    ClearCarried(old);
    ClearCarried(doc->elementLinks);
    CarryByGroup(doc->elementLinks, old);
    CarryByField(doc->elementLinks, old);
    NoteFolderDocumentsChanged();
}

bool nuvChangeDocumentTypeState(document_type* type) {
    type->active = !type->active;
    NoteFolderDocumentsChanged();
    return type->active;
}

bool nuvGetDocumentTypeState(document_type* type) { return type->active; }

void nuvSetDocumentBaseIndex(document* doc, base_index* folder) {
    doc->baseIndex = folder ? NewFolderReference<base_index_reference>(folder) : nullptr;
    NoteFolderDocumentsChanged();
}

sub_index_reference* nuvSetDocumentSubIndex(document* doc, sub_index* folder) {
    NoteFolderDocumentsChanged();
    sub_index_reference* before = nullptr;
    for (sub_index_reference* r = doc->subIndices; r; before = r, r = r->next) {
        if (r->target != folder) continue;
        if (!before) {
            doc->subIndices = r->next;
            return doc->subIndices;
        }
        before->next = r->next;
        return before;
    }
    if (!folder) return nullptr;
    auto* ref = NewFolderReference<sub_index_reference>(folder);
    ref->next = doc->subIndices;
    doc->subIndices = ref;
    return ref;
}

void nuvClearDocumentSubIndices(document* doc) {
    doc->subIndices = nullptr;
    NoteFolderDocumentsChanged();
}

bool nuvCheckDocumentBaseIndex(document* doc, base_index* folder) {
    if (!doc) return false;
    for (base_index_reference* r = doc->baseIndex; r; r = r->next) {
        if (r->target == folder) return true;
    }
    return false;
}

bool nuvCheckDocumentSubIndex(document* doc, sub_index* folder) {
    if (!doc) return false;
    for (sub_index_reference* r = doc->subIndices; r; r = r->next) {
        if (r->target == folder) return true;
    }
    return false;
}

void nuvCopyDocumentIndex(document* target, document* source) {
    target->baseIndex = source->baseIndex;
    target->subIndices = source->subIndices;
    NoteFolderDocumentsChanged();
}

namespace NUVKernel {

void RemoveDocuments(document* const* docs, int count, ICountCallBack* progress) {
    session* s = CurrentSession();
    // A walk of all documents that a removal needs counts with the removals, its nodes walked
    // as done.
    const auto total = static_cast<std::uint64_t>(count > 0 ? count : 0);
    std::uint64_t removed = 0, walked = 0, walks = 0;
    const auto tell = [&] {
        if (progress) progress->Counted(walked + removed, walks + total);
    };
    const WalkPulse pulse([&](std::size_t nodes, std::size_t of) {
        if (of == 0) return tell();
        if (walked >= walks) walks += of;
        walked = walks - of + nodes;
        tell();
    });
    UnlinkDocuments(s, docs, count, [&](document* doc) {
        NoteRemoved(s, doc);
        walked = walks;  // a walk it needed is over
        ++removed;
        tell();
    });
    NoteFolderDocumentsChanged();
}

std::string NextDocumentFolder() {
    const session* s = CurrentSession();
    return s ? DocumentFolderText(NextDocumentNumberText(s).c_str()) : std::string();
}

}  // namespace NUVKernel
