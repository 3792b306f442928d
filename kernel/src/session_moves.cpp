// Moving folders among their siblings, moving and removing document and sub index types, and
// carrying the edits made on the type handles over into the type lists.
#include <map>
#include <set>
#include <vector>

#include "folder_documents_stamp.h"
#include "model_records.h"
#include "nuvcore/global_session.h"
#include "nuvcore/session.h"

namespace NUVKernel {

namespace {

template <typename Folder>
Folder* ParentOf(const Folder* f) {
    return f->parent ? f->parent->target : nullptr;
}

bool Siblings(const base_index* a, const base_index* b) { return ParentOf(a) == ParentOf(b); }

// Root sub index folders are siblings only within one sub index type: the folder tree shows
// one type at a time, and a move must not pass over folders of a tree that is not shown.
bool Siblings(const sub_index* a, const sub_index* b) {
    sub_index* parent = ParentOf(a);
    return parent == ParentOf(b) && (parent || a->type == b->type);
}

template <typename Folder>
MoveResult MoveFolder(Folder* idx, bool forward, Folder* listHead, session* s) {
    if (!idx || !s) return MoveNoIndex;
    if (forward) {
        for (Folder* f = idx->next; f; f = f->next) {
            if (Siblings(idx, f)) {
                idx->Swap(f, s);
                return MoveDone;
            }
        }
        return MoveNoNextSibling;
    }
    Folder* previous = nullptr;
    Folder* f = listHead;
    for (; f && f != idx; f = f->next) {
        if (Siblings(idx, f)) previous = f;
    }
    if (!f || !previous) return MoveNoPreviousSibling;
    previous->Swap(idx, s);
    return MoveDone;
}

// The link (list head or a node's next) that points at node, or null when node is not in
// the list.
template <typename T>
T** LinkTo(T*& head, const T* node) {
    for (T** link = &head; *link; link = &(*link)->next) {
        if (*link == node) return link;
    }
    return nullptr;
}

template <typename T>
void MoveListNode(T*& head, T* t, bool towardHead) {
    if (!t) return;
    T** link = nullptr;
    T** before = nullptr;  // the link that points at the node before t
    for (T** l = &head; *l; l = &(*l)->next) {
        if (*l == t) {
            link = l;
            break;
        }
        before = l;
    }
    if (!link) return;
    if (towardHead) {
        if (!before) return;
        T* q = *before;
        q->next = t->next;
        t->next = q;
        *before = t;
    } else {
        T* n = t->next;
        if (!n) return;
        *link = n;
        t->next = n->next;
        n->next = t;
    }
}

// Unlinks node from the list and frees it; a node that is not in the list stays untouched.
template <typename T>
bool RemoveListNode(T*& head, T* node) {
    if (!node) return false;
    T** link = LinkTo(head, node);
    if (!link) return false;
    *link = node->next;
    detail::DeleteModelRecord(node);
    return true;
}

// Unlinks and frees every node of the list for which drop holds.
template <typename T, typename Predicate>
void RemoveNodesIf(T*& head, Predicate drop) {
    for (T** link = &head; *link;) {
        T* node = *link;
        if (drop(node)) {
            *link = node->next;
            detail::DeleteModelRecord(node);
        } else {
            link = &node->next;
        }
    }
}

template <typename T, typename Handle>
std::set<T*> RecordsOf(const std::set<Handle*>& handles) {
    std::set<T*> records;
    for (Handle* h : handles) {
        if (h && h->type) records.insert(h->type);
    }
    return records;
}

using ChangedGroups = std::map<complex_element_type*, const ComplexElementType*>;

// Steps 2-4 of the synchronisation for one index or document type.
template <typename IndexType>
void SyncTypeGroups(IndexType* types, const ChangedGroups& changed,
                    const std::set<complex_element_type*>& removedGroups,
                    const std::set<simple_element_type*>& removedFields) {
    for (IndexType* t = types; t; t = t->next) {
        for (complex_element_type_reference* r = t->complexElements; r; r = r->next) {
            auto it = changed.find(r->target);
            if (it != changed.end()) r->SyncETs(removedFields, it->second);
        }
        RemoveNodesIf(t->complexElements, [&](complex_element_type_reference* r) {
            return removedGroups.count(r->target) != 0;
        });
    }
}

// Gives the handle a record when it has none and links the record at the head of the list,
// unless it is linked there already. Returns whether the record was linked now.
template <typename Handle, typename Record>
bool AddRecord(Session& owner, Handle* h, Record*& head, CreateTypes kind) {
    if (!h) return false;
    if (!h->type) {
        h->type = static_cast<Record*>(owner.Create(kind, CreateInfo(h->ID(), true, true), nullptr));
    }
    if (LinkTo(head, h->type)) return false;
    h->type->next = head;
    head = h->type;
    return true;
}

simple_element_type_reference* NewFieldReference(const std::string& name,
                                                 simple_element_type* target) {
    auto* r = static_cast<simple_element_type_reference*>(
        GlobalSession::Create(CreateSimpleElementTypeReference, CreateInfo(name, true, false)));
    r->target = target;
    return r;
}

}  // namespace

MoveResult Session::MoveBaseIndex(base_index* idx, bool forward, base_index* listHead) {
    return MoveFolder(idx, forward, listHead, session);
}

MoveResult Session::MoveSubIndex(sub_index* idx, bool forward, sub_index* listHead) {
    return MoveFolder(idx, forward, listHead, session);
}

void Session::MoveDocumentType(document_type* t, bool towardHead) {
    if (session) MoveListNode(session->documentTypes, t, towardHead);
}

void Session::MoveSubIndexType(sub_index_type* t, bool towardHead) {
    if (session) MoveListNode(session->subIndexTypes, t, towardHead);
}

void Session::RemoveDocumentType(document_type* t) {
    if (session) RemoveListNode(session->documentTypes, t);
}

void Session::RemoveSubindexType(sub_index_type* t) {
    if (session) RemoveListNode(session->subIndexTypes, t);
}

bool Session::SyncETs(const std::set<ComplexElementType*>& addedGroups,
                      const std::set<ComplexElementType*>& removedGroups,
                      const std::set<SimpleElementType*>& addedFields,
                      const std::set<SimpleElementType*>& removedFields,
                      const std::set<ComplexElementType*>& changedGroups) {
    if (!session) return true;
    detail::NoteFolderDocumentsChanged();  // the metadata filter pairs values with these fields
    const auto goneGroups = RecordsOf<complex_element_type>(removedGroups);
    const auto goneFields = RecordsOf<simple_element_type>(removedFields);
    ChangedGroups changed;
    for (ComplexElementType* h : changedGroups) {
        if (h && h->type) changed[h->type] = h;
    }

    SyncTypeGroups(session->baseIndexTypes, changed, goneGroups, goneFields);
    SyncTypeGroups(session->documentTypes, changed, goneGroups, goneFields);
    SyncTypeGroups(session->subIndexTypes, changed, goneGroups, goneFields);

    for (complex_element_type* g : goneGroups) RemoveListNode(session->complexElementTypes, g);

    for (SimpleElementType* f : addedFields) {
        AddRecord(*this, f, session->simpleElementTypes, CreateNamedSimpleElementType);
    }
    for (ComplexElementType* g : addedGroups) {
        if (!AddRecord(*this, g, session->complexElementTypes, CreateNamedComplexElementType)) {
            continue;
        }
        for (SimpleElementType* m : g->members) {
            simple_element_type_reference* r = NewFieldReference(m->ID(), m->type);
            r->next = g->type->simpleElements;
            g->type->simpleElements = r;
        }
    }

    // Removed fields leave their list now and are freed last, once no group refers to them.
    std::vector<simple_element_type*> unlinkedFields;
    for (simple_element_type* f : goneFields) {
        if (simple_element_type** link = LinkTo(session->simpleElementTypes, f)) {
            *link = f->next;
            unlinkedFields.push_back(f);
        }
    }

    for (ComplexElementType* h : changedGroups) {
        if (h && !goneGroups.count(h->type)) h->RebuildSimpleElementRefs(this);
    }

    for (complex_element_type* g = session->complexElementTypes; g; g = g->next) {
        RemoveNodesIf(g->simpleElements, [&](simple_element_type_reference* r) {
            return goneFields.count(r->target) != 0;
        });
    }
    for (simple_element_type* f : unlinkedFields) detail::DeleteModelRecord(f);
    return true;
}

}  // namespace NUVKernel

void complex_element_type_reference::SyncETs(const std::set<simple_element_type*>& removedFields,
                                             const NUVKernel::ComplexElementType* group) {
    if (!group || !target) return;
    complex_element_type* c = target;
    NUVKernel::RemoveNodesIf(c->simpleElements, [&](simple_element_type_reference* r) {
        return removedFields.count(r->target) != 0;
    });

    simple_element_type_reference* old = c->simpleElements;
    c->simpleElements = nullptr;
    std::vector<simple_element_type_reference*> fresh;
    for (NUVKernel::SimpleElementType* m : group->members) {
        if (!m || !m->type) continue;
        fresh.push_back(NUVKernel::NewFieldReference(m->type->id ? m->type->id : "", m->type));
    }
    while (old) {
        simple_element_type_reference* next = old->next;
        NUVKernel::detail::DeleteModelRecord(old);
        old = next;
    }

    // Relink in the chosen order; a member that is not in that order is left out.
    for (auto it = group->ordered.rbegin(); it != group->ordered.rend(); ++it) {
        for (simple_element_type_reference*& r : fresh) {
            if (r && *it && r->target == (*it)->type) {
                r->next = c->simpleElements;
                c->simpleElements = r;
                r = nullptr;
                break;
            }
        }
    }
    for (simple_element_type_reference* r : fresh) NUVKernel::detail::DeleteModelRecord(r);
}
