#include "resolution.h"

#include <string_view>
#include <unordered_map>

#include "nuvcore/model.h"
#include "numbering.h"

namespace NUVKernel::detail {
namespace {

template <typename Record>
using IdIndex = std::unordered_map<std::string_view, Record*>;

// id -> the record nearest the tail of the list with that id.
template <typename Record>
IdIndex<Record> IndexById(Record* head) {
    IdIndex<Record> index;
    std::size_t count = 0;
    for (Record* r = head; r != nullptr; r = r->next) ++count;
    index.reserve(count);
    for (Record* r = head; r != nullptr; r = r->next) {
        if (r->id != nullptr) index[std::string_view(r->id)] = r;
    }
    return index;
}

template <typename Record>
Record* Find(const IdIndex<Record>& index, const char* id) {
    if (id == nullptr) return nullptr;
    auto found = index.find(std::string_view(id));
    return found == index.end() ? nullptr : found->second;
}

// The reference lists of type records and of model records resolve alike.
template <typename Reference, typename Record>
void ResolveList(Reference* list, const IdIndex<Record>& index) {
    for (Reference* r = list; r != nullptr; r = r->next) r->target = Find(index, r->idref);
}

void LowerFirstLetter(char* text) {
    if (text != nullptr && text[0] >= 'A' && text[0] <= 'Z') text[0] += 'a' - 'A';
}

template <typename TypeRecord>
void ResolveComplexElements(TypeRecord* head, const IdIndex<complex_element_type>& index) {
    for (TypeRecord* t = head; t != nullptr; t = t->next) ResolveList(t->complexElements, index);
}

// Removes the document's sub-index references that find no sub index.
void ResolveDocumentSubIndices(document* doc, const IdIndex<sub_index>& index) {
    sub_index_reference** link = &doc->subIndices;
    while (sub_index_reference* r = *link) {
        r->target = Find(index, r->idref);
        if (r->target == nullptr) {
            *link = r->next;
        } else {
            link = &r->next;
        }
    }
}

template <typename Id>
void RaiseTo(int& counter, const Id* id, const char* prefix, int digits) {
    long n = ParseFixedNumber(id, prefix, digits);
    if (n > counter) counter = static_cast<int>(n);
}

template <typename Record>
void RaiseUidCounter(session* s, Record* head, int digits) {
    for (Record* r = head; r != nullptr; r = r->next) RaiseTo(s->uidCounter, r->id, "UID_", digits);
}

}  // namespace

void resolveTypeReferences(session* s) {
    IdIndex<complex_element_type> complexTypes = IndexById(s->complexElementTypes);
    ResolveComplexElements(s->baseIndexTypes, complexTypes);
    {
        // Compared with the ids as read, before they are lower-cased below.
        IdIndex<simple_element_type> simpleTypes = IndexById(s->simpleElementTypes);
        for (complex_element_type* t = s->complexElementTypes; t != nullptr; t = t->next) {
            for (auto* r = t->simpleElements; r != nullptr; r = r->next) {
                r->target = Find(simpleTypes, r->idref);
                LowerFirstLetter(r->idref);
            }
        }
    }
    ResolveComplexElements(s->documentTypes, complexTypes);
    IdIndex<user_defined_type> userTypes = IndexById(s->userDefinedTypes);
    for (simple_element_type* t = s->simpleElementTypes; t != nullptr; t = t->next) {
        ResolveList(t->userDefinedType, userTypes);
        LowerFirstLetter(t->id);
    }
    ResolveComplexElements(s->subIndexTypes, complexTypes);
}

void resolveDataReferences(session* s) {
    IdIndex<complex_element> instances = IndexById(s->elementInstances);
    IdIndex<base_index> baseIndices = IndexById(s->baseIndices);
    IdIndex<sub_index> subIndices = IndexById(s->subIndices);
    for (base_index* b = s->baseIndices; b != nullptr; b = b->next) {
        ResolveList(b->elementLinks, instances);
        ResolveList(b->parent, baseIndices);
    }
    for (document* d = s->documents; d != nullptr; d = d->next) {
        ResolveList(d->elementLinks, instances);
        ResolveList(d->baseIndex, baseIndices);
        ResolveDocumentSubIndices(d, subIndices);
    }
    for (sub_index* x = s->subIndices; x != nullptr; x = x->next) {
        ResolveList(x->elementLinks, instances);
        ResolveList(x->parent, subIndices);
        if (x->parent != nullptr && x->parent->target == nullptr) x->parent = nullptr;
    }
}

void recoverUidCounter(session* s) {
    const int digits = UidDigits();
    RaiseUidCounter(s, s->baseIndices, digits);
    RaiseUidCounter(s, s->elementInstances, digits);
    RaiseUidCounter(s, s->documents, digits);
    RaiseUidCounter(s, s->subIndices, digits);
}

void recoverDocumentCounter(session* s) {
    for (document* d = s->documents; d != nullptr; d = d->next) {
        RaiseTo(s->documentCounter, d->number, "", 8);
    }
}

}  // namespace NUVKernel::detail
