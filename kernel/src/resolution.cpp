#include "resolution.h"

#include "id_table.h"
#include "numbering.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {
namespace {

template <typename Record>
using IdIndex = IdTable<Record>;

// id -> the record nearest the tail of the list with that id.
template <typename Record>
IdIndex<Record> IndexById(Record* head) {
    IdIndex<Record> index;
    std::size_t count = 0;
    for (Record* r = head; r != nullptr; r = r->next) ++count;
    index.Reserve(count);
    for (Record* r = head; r != nullptr; r = r->next) index.AddLast(r);
    return index;
}

template <typename Record>
Record* Find(const IdIndex<Record>& index, const char* id) {
    return index.Find(id);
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

void RaiseTo(int& counter, const char* id, const char* prefix, int digits) {
    long n = ParseFixedNumber(id, prefix, digits);
    if (n > counter) counter = static_cast<int>(n);
}

template <typename Record>
void RaiseUidCounterOfList(session* s, Record* head, int digits) {
    for (Record* r = head; r != nullptr; r = r->next) RaiseUidCounter(s, r->id, digits);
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
    RaiseUidCounterOfList(s, s->baseIndices, digits);
    RaiseUidCounterOfList(s, s->elementInstances, digits);
    RaiseUidCounterOfList(s, s->documents, digits);
    RaiseUidCounterOfList(s, s->subIndices, digits);
}

void recoverDocumentCounter(session* s) {
    for (document* d = s->documents; d != nullptr; d = d->next) RaiseDocumentCounter(s, d->number);
}

void RaiseUidCounter(session* s, const char* id, int digits) {
    RaiseTo(s->uidCounter, id, "UID_", digits);
}

void RaiseDocumentCounter(session* s, const char* number) {
    RaiseTo(s->documentCounter, number, "", 8);
}

}  // namespace NUVKernel::detail
