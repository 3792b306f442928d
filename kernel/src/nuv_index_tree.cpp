#include "nuvcore/nuv_index_tree.h"
#include "nuvcore/folder_documents.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "current_session.h"
#include "document_filter.h"
#include "folder_access.h"
#include "model_defaults.h"
#include "model_lists.h"
#include "model_records.h"
#include "new_records.h"
#include "numbering.h"
#include "store_writer.h"

namespace NUVKernel::detail {
namespace {

constexpr std::size_t kBaseIndexNameSize = 500;
constexpr std::size_t kSubIndexNameSize = 256;

template <typename T>
bool IsRoot(const T* folder) {
    return ParentOf(folder) == nullptr;
}

// Calls visit for every folder of both lists whose first parent reference points at folder:
// the base-index folders head first, then the sub-index folders.
template <typename Visit>
void ForEachChildCandidate(const session* s, const void* folder, Visit&& visit) {
    for (base_index* f = s->baseIndices; f; f = f->next) {
        if (ParentOf(f) == folder) visit(static_cast<void*>(f));
    }
    for (sub_index* f = s->subIndices; f; f = f->next) {
        if (ParentOf(f) == folder) visit(static_cast<void*>(f));
    }
}

// What the folder filter kinds look at, each made in one pass: the folders that hold a
// visible document (with slotsOnly: one without a file name) and the child candidates of every
// folder. Deciding which children of a folder are shown then costs one pass over the documents
// and one over the folders, not one for every folder of every subtree.
struct FilterIndex {
    std::unordered_set<const void*> holding;
    std::unordered_map<const void*, std::vector<void*>> children;
};

template <typename Ref>
void InsertTargets(const Ref* refs, std::unordered_set<const void*>& into) {
    for (; refs; refs = refs->next) {
        if (refs->target) into.insert(refs->target);
    }
}

bool FolderFilterOn(const session* s) {
    return s->filterKind == FilterFoldersWithDocuments || s->filterKind == FilterFoldersWithSlots;
}

FilterIndex BuildFilterIndex(const session* s) {
    FilterIndex index;
    const bool slotsOnly = s->filterKind == FilterFoldersWithSlots;
    for (const document* doc = FolderFilterOn(s) ? s->documents : nullptr; doc; doc = doc->next) {
        if (slotsOnly && doc->fileName && *doc->fileName) continue;
        if (!doc->documentType || !doc->documentType->active) continue;
        if (!s->history && doc->newer) continue;
        if (!PassesDocumentFilter(s, doc)) continue;
        InsertTargets(doc->baseIndex, index.holding);
        InsertTargets(doc->subIndices, index.holding);
    }
    for (base_index* f = s->baseIndices; f; f = f->next) index.children[ParentOf(f)].push_back(f);
    for (sub_index* f = s->subIndices; f; f = f->next) index.children[ParentOf(f)].push_back(f);
    return index;
}

// Whether the subtree of folder holds a visible document. Each folder is visited once, so
// parent references that run in a circle end the walk too.
bool SubtreeHoldsVisible(const FilterIndex& index, void* folder) {
    std::vector<void*> pending{folder};
    std::unordered_set<void*> seen{folder};
    while (!pending.empty()) {
        void* f = pending.back();
        pending.pop_back();
        if (index.holding.count(f)) return true;
        auto children = index.children.find(f);
        if (children == index.children.end()) continue;
        for (void* child : children->second) {
            if (seen.insert(child).second) pending.push_back(child);
        }
    }
    return false;
}

std::vector<void*> Children(const session* s, const void* folder) {
    std::vector<void*> children;
    if (!FolderFilterOn(s)) {
        ForEachChildCandidate(s, folder, [&](void* child) { children.push_back(child); });
        return children;
    }
    const FilterIndex index = BuildFilterIndex(s);
    ForEachChildCandidate(s, folder, [&](void* candidate) {
        if (SubtreeHoldsVisible(index, candidate)) children.push_back(candidate);
    });
    return children;
}

template <typename Folder>
void LinkAtHead(Folder*& head, Folder* folder) {
    folder->next = head;
    folder->prev = nullptr;
    if (head) head->prev = folder;
    head = folder;
}

// The new folder's instances, id, texts and parent reference; its type must be set.
template <typename Folder, typename ParentRefType>
void FillNewFolder(session* s, Folder* folder, Folder* parent, ParentRefType* parentRefType) {
    using Ref = std::remove_pointer_t<decltype(folder->parent)>;
    folder->elementLinks =
        NewFolderElementLinks(s, folder->type ? folder->type->complexElements : nullptr);
    folder->id = MakeUid(s);
    folder->description = nuvdefaults::Empty();
    SetNewRecordTexts(folder);
    folder->state = nuvdefaults::Active();
    folder->externalSession = nullptr;
    folder->parent =
        parent ? NewModelRecord<Ref>(nullptr, parentRefType, parent->id, parent) : nullptr;
}

// Whether folder is linked into the list of head: it is the head, or the folder before it
// links on to it. An unlinked folder keeps its old neighbours, but no linked folder links on
// to it any more, so the question costs one step and not a walk of the list.
template <typename Folder>
bool Linked(const Folder* head, const Folder* folder) {
    return folder == head || (folder->prev && folder->prev->next == folder);
}

// Unlinks a linked folder from the list of head, keeping both directions consistent.
template <typename Folder>
void Unlink(Folder*& head, Folder* folder) {
    if (folder->prev) {
        folder->prev->next = folder->next;
    } else {
        head = folder->next;
    }
    if (folder->next) folder->next->prev = folder->prev;
}

template <typename Folder>
void* FindByName(Folder* head, const void* parent, const char* name) {
    for (Folder* f = head; f; f = f->next) {
        if (f->name && std::strcmp(f->name, name) == 0 && ParentOf(f) == parent) return f;
    }
    return nullptr;
}

void SetFolderName(void* folder, const char* name) {
    if (folder && name) FolderView(folder).SetName(sanitizeText(name));
}

}  // namespace
}  // namespace NUVKernel::detail

using namespace NUVKernel::detail;

// ---- Walking the trees ----

int nuvGetBaseIndexListNoRootElements() {
    session* s = CurrentSession();
    if (!s) return 0;
    int count = 0;
    for (base_index* f = s->baseIndices; f; f = f->next) count += IsRoot(f);
    return count;
}

base_index* nuvGetBaseIndexListRootElement(int i) {
    session* s = CurrentSession();
    if (!s) return nullptr;
    return FromEnd(Collect(s->baseIndices, [](base_index* f) { return IsRoot(f); }), i);
}

int nuvGetSubIndexTypeCount() {
    session* s = CurrentSession();
    if (!s) return 0;
    return CountList(s->subIndexTypes);
}

sub_index_type* nuvGetSubIndexType(int i) {
    session* s = CurrentSession();
    if (!s) return nullptr;
    return FromTail(s->subIndexTypes, i);
}

int nuvGetSubIndexListNoRootElements(sub_index_type* type) {
    session* s = CurrentSession();
    if (!s) return 0;
    int count = 0;
    for (sub_index* f = s->subIndices; f; f = f->next) count += f->type == type && IsRoot(f);
    return count;
}

sub_index* nuvGetSubIndexListRootElement(sub_index_type* type, int i) {
    session* s = CurrentSession();
    if (!s) return nullptr;
    return FromEnd(
        Collect(s->subIndices, [type](sub_index* f) { return f->type == type && IsRoot(f); }), i);
}

int nuvGetIndexListNoChildren(void* folder) {
    session* s = CurrentSession();
    if (!s || !folder) return 0;
    return static_cast<int>(Children(s, folder).size());
}

void* nuvGetIndexListChild(void* folder, int i) {
    session* s = CurrentSession();
    if (!s || !folder) return nullptr;
    return FromEnd(Children(s, folder), i);
}

void* nuvGetIndexParent(void* folder) { return folder ? FolderView(folder).Parent() : nullptr; }

const char* nuvGetIndexListName(void* folder) {
    return folder ? FolderView(folder).Name() : nullptr;
}

const char* nuvGetIndexListID(void* folder) { return folder ? FolderView(folder).Id() : nullptr; }

const char* nuvGetIndexListDescription(void* folder) {
    return folder ? FolderView(folder).Description() : nullptr;
}

base_index* nuvGetFirstBaseIndex() {
    session* s = CurrentSession();
    if (!s) return nullptr;
    base_index* f = s->baseIndices;
    while (f && f->next) f = f->next;
    return f;
}

void* nuvGetIndexByName(void* parent, const char* name) {
    session* s = CurrentSession();
    if (!s || !name) return nullptr;
    if (void* found = FindByName(s->baseIndices, parent, name)) return found;
    return FindByName(s->subIndices, parent, name);
}

// ---- Editing ----

base_index* nuvInsertBaseIndex(const char* name, base_index* parent) {
    session* s = CurrentSession();
    if (!s) return nullptr;
    auto* folder = NewModelRecord<base_index>();
    folder->type = s->baseIndexTypes;
    FillNewFolder(s, folder, parent, s->baseIndexTypes);
    folder->name = CopyIntoBuffer(name, kBaseIndexNameSize);
    LinkAtHead(s->baseIndices, folder);
    return folder;
}

sub_index* nuvInsertSubIndex(const char* name, sub_index* parent, sub_index_type* type) {
    session* s = CurrentSession();
    if (!s) return nullptr;
    auto* folder = NewModelRecord<sub_index>();
    folder->type = type;
    FillNewFolder(s, folder, parent, type);
    folder->name = CopyIntoBuffer(name, kSubIndexNameSize);
    LinkAtHead(s->subIndices, folder);
    return folder;
}

void nuvDeleteSubIndex(void* folder) {
    session* s = CurrentSession();
    if (!s || !folder) return;
    // Both kinds share one layout; only the heads tell the two lists apart.
    static_assert(offsetof(base_index, next) == offsetof(sub_index, next) &&
                  offsetof(base_index, prev) == offsetof(sub_index, prev));
    auto* asBase = static_cast<base_index*>(folder);
    auto* asSub = static_cast<sub_index*>(folder);
    if (asSub == s->subIndices) {
        Unlink(s->subIndices, asSub);
    } else if (Linked(s->baseIndices, asBase)) {
        Unlink(s->baseIndices, asBase);
    }
}

void nuvSetBaseIndexName(void* folder, const char* name) { SetFolderName(folder, name); }

void nuvSetSubIndexName(void* folder, const char* name) { SetFolderName(folder, name); }

void nuvSetIndexExternalSession(void* folder, void* counterpart) {
    if (folder) FolderView(folder).SetExternalSession(counterpart);
}

void NUVKernel::GetAllIndexListChildren(std::unordered_map<const void*, std::vector<void*>>& out) {
    out.clear();
    session* s = CurrentSession();
    if (!s) return;
    const FilterIndex index = BuildFilterIndex(s);
    const bool filtered = FolderFilterOn(s);
    for (const auto& [parent, candidates] : index.children) {
        if (!parent) continue;
        std::vector<void*>& shown = out[parent];
        // Positions count from the end of the candidates.
        for (auto child = candidates.rbegin(); child != candidates.rend(); ++child) {
            if (!filtered || SubtreeHoldsVisible(index, *child)) shown.push_back(*child);
        }
    }
}
