/*
 * Handles that wrap the session's model records by raw pointer, some also keeping the record's id
 * as a string. ComplexElementType keeps two lists of SimpleElementType handles: members, which is
 * written back to the record, and ordered, a sequence that MoveOrderedItem can reorder without
 * touching the record. InitSimpleElements fills both lists from the record's references through
 * the session cache and clears dirty. AddSimpleElementType and RemoveSimpleElementType change
 * members and set dirty, and RebuildSimpleElementRefs replaces the record's reference list from
 * members only while dirty.
 */
#include "nuvcore/type_handles.h"

#include <algorithm>

#include "model_records.h"
#include "nuvcore/session.h"

namespace NUVKernel {

namespace {

std::string IdOf(const char* id) { return id ? std::string(id) : std::string(); }

// The cached id, filled from the record's id the first time it is asked while still empty.
template <typename Record>
const std::string& CachedId(std::string& cached, const Record* record) {
    // Filled only while empty: once set by the constructor or ID(string), later changes to the
    // record's id go unseen; an id set empty through ID(string) is refilled here from the record.
    if (cached.empty() && record) cached = IdOf(record->id);
    return cached;
}

template <typename T>
typename std::vector<T*>::iterator Find(std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item);
}

}  // namespace

BaseIndexType::BaseIndexType(base_index_type* t) : type(t) {}
BaseIndexType::~BaseIndexType() = default;
BaseIndexType& BaseIndexType::operator=(const BaseIndexType& other) = default;

DocumentType::DocumentType() : type(nullptr) {}
DocumentType::~DocumentType() = default;
DocumentType& DocumentType::operator=(const DocumentType& other) = default;

Document::Document() : doc(nullptr) {}
Document::~Document() = default;
Document& Document::operator=(const Document& other) = default;
Document::operator document*() const { return doc; }

UserDefinedType::UserDefinedType(user_defined_type* t) : type(t) {}
UserDefinedType::~UserDefinedType() = default;
UserDefinedType& UserDefinedType::operator=(const UserDefinedType& other) = default;

SimpleElementType::SimpleElementType(simple_element_type* t)
    : type(t), cachedId(t ? IdOf(t->id) : std::string()) {}
SimpleElementType::SimpleElementType(const SimpleElementType& other) = default;
SimpleElementType::~SimpleElementType() = default;
SimpleElementType& SimpleElementType::operator=(const SimpleElementType& other) = default;
const std::string& SimpleElementType::ID() { return CachedId(cachedId, type); }
void SimpleElementType::ID(const std::string& id) { cachedId = id; }

ComplexElementType::ComplexElementType(complex_element_type* t)
    : type(t), cachedId(t ? IdOf(t->id) : std::string()), dirty(false) {}
ComplexElementType::ComplexElementType(const ComplexElementType& other) = default;
ComplexElementType::~ComplexElementType() = default;
ComplexElementType& ComplexElementType::operator=(const ComplexElementType& other) = default;
const std::string& ComplexElementType::ID() { return CachedId(cachedId, type); }
void ComplexElementType::ID(const std::string& id) { cachedId = id; }

// members stays unique by handle pointer, ordered by underlying record, so two handles of one
// record both enter members but only the first enters ordered. Only a change to members sets
// dirty.
void ComplexElementType::AddSimpleElementType(SimpleElementType* s) {
    if (!s) return;
    if (Find(members, s) == members.end()) {
        members.push_back(s);
        dirty = true;
    }
    bool sameRecordOrdered = std::any_of(ordered.begin(), ordered.end(),
                                         [s](SimpleElementType* o) { return o->type == s->type; });
    if (!sameRecordOrdered) ordered.push_back(s);
}

void ComplexElementType::RemoveSimpleElementType(SimpleElementType* s) {
    auto m = Find(members, s);
    if (m != members.end()) {
        members.erase(m);
        dirty = true;
    }
    // Removal is by handle pointer: another handle of the same record stays in ordered.
    auto o = Find(ordered, s);
    if (o != ordered.end()) ordered.erase(o);
}

void ComplexElementType::MoveOrderedItem(SimpleElementType* s, bool down) {
    auto it = Find(ordered, s);
    // Swaps with the neighbour, and at either end nothing moves: in A, B, C, moving B down gives
    // A, C, B, while moving A up changes nothing. dirty is not set.
    if (it == ordered.end()) return;
    if (down) {
        if (it + 1 != ordered.end()) std::iter_swap(it, it + 1);
    } else if (it != ordered.begin()) {
        std::iter_swap(it, it - 1);
    }
}

void ComplexElementType::InitSimpleElements(Session* session, bool clear) {
    // With clear false and members already filled, members is kept and only ordered is reset from
    // it. References for which GetCached gives no handle are left out.
    if (clear) members.clear();
    if (type && session && members.empty()) {
        for (simple_element_type_reference* r = type->simpleElements; r; r = r->next) {
            if (SimpleElementType* w = session->GetCached(r)) members.push_back(w);
        }
    }
    ordered = members;
    dirty = false;
}

void ComplexElementType::RebuildSimpleElementRefs(Session* session) {
    if (!dirty || !type || !session) return;
    simple_element_type_reference* old = type->simpleElements;
    type->simpleElements = nullptr;
    while (old) {
        simple_element_type_reference* next = old->next;
        detail::DeleteModelRecord(old);
        old = next;
    }
    // Walking members backwards while prepending leaves the list in members' order: for A, B it
    // makes B, then puts A in front of it.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        auto* ref = static_cast<simple_element_type_reference*>(session->Create(
            CreateSimpleElementTypeReference, CreateInfo((*it)->ID(), true, false), nullptr));
        ref->target = (*it)->type;
        ref->next = type->simpleElements;
        type->simpleElements = ref;
    }
    dirty = false;
}

}  // namespace NUVKernel
