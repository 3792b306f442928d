// Read access to the systematics types, the simple element types in use and the legacy tables.
#include <cstring>

#include "current_session.h"
#include "model_lists.h"
#include "nuvcore/nuv_element_lines.h"

namespace {

using NUVKernel::detail::CountList;
using NUVKernel::detail::FromTail;

// Only sets flags, never clears them; targets of null references are skipped. The caller clears
// all flags first.
void MarkFieldsInUse(const complex_element_type* group) {
    for (auto* r = group->simpleElements; r; r = r->next) {
        if (r->target) r->target->usedInDocuments = true;
    }
}

// Base-index and sub-index types share one layout; the getters take either.
const base_index_type* AsIndexType(const void* indexType) {
    return static_cast<const base_index_type*>(indexType);
}

// Copies one legacy text into a caller's buffer of kLegacyTextSize bytes.
void CopyLegacyText(const char* from, char* buffer) {
    // strnlen stops at kLegacyTextSize - 1, so the terminator written at buffer[n] stays inside
    // the caller's kLegacyTextSize bytes, even when the legacy text fills its field with no
    // terminator.
    std::size_t n = strnlen(from, kLegacyTextSize - 1);
    std::memcpy(buffer, from, n);
    buffer[n] = '\0';
}

}  // namespace

extern "C" {

// Recomputes the usedInDocuments flags, which nuvGetSimpleElementInDocuments reads, so this count
// must be called before fetching by position.
int nuvGetNoSimpleElementsInDocuments() {
    session* s = NUVKernel::detail::CurrentSession();
    if (!s) return 0;
    // Clearing first drops the marks of types that are no longer reachable, for example types used
    // only by a document type that has since been made inactive.
    for (simple_element_type* t = s->simpleElementTypes; t; t = t->next) {
        t->usedInDocuments = false;
    }
    for (document_type* d = s->documentTypes; d; d = d->next) {
        // Types reached only through inactive document types stay unmarked and are not counted.
        if (!d->active) continue;
        for (auto* r = d->complexElements; r; r = r->next) {
            if (r->target) MarkFieldsInUse(r->target);
        }
    }
    int n = 0;
    for (simple_element_type* t = s->simpleElementTypes; t; t = t->next) {
        if (t->usedInDocuments) ++n;
    }
    return n;
}

// Counts only flagged types, from the head of the list: with flags on the 1st, 3rd and 4th types,
// position 1 returns the 3rd type. A negative position returns null.
simple_element_type* nuvGetSimpleElementInDocuments(int position) {
    session* s = NUVKernel::detail::CurrentSession();
    if (!s || position < 0) return nullptr;
    for (simple_element_type* t = s->simpleElementTypes; t; t = t->next) {
        if (t->usedInDocuments && position-- == 0) return t;
    }
    return nullptr;
}

const char* nuvGetSimpleElementID(simple_element_type* simpleType) {
    return simpleType ? simpleType->id : nullptr;
}

const char* nuvGetSimpleElementDescription(simple_element_type* simpleType) {
    return simpleType ? simpleType->description : nullptr;
}

int nuvGetNoDocumentTypes() {
    session* s = NUVKernel::detail::CurrentSession();
    return s ? CountList(s->documentTypes) : 0;
}

document_type* nuvGetDocumentType(int position) {
    session* s = NUVKernel::detail::CurrentSession();
    return s ? FromTail(s->documentTypes, position) : nullptr;
}

const char* nuvGetDocumentTypeDescription(document_type* documentType) {
    return documentType ? documentType->description : nullptr;
}

complex_element_type_reference* nuvGetDocumentTypeComplexElementType(
    document_type* documentType) {
    return documentType ? documentType->complexElements : nullptr;
}

base_index_type* nuvGetBaseIndexType() {
    session* s = NUVKernel::detail::CurrentSession();
    return s ? s->baseIndexTypes : nullptr;
}

// The void pointer may be a base-index or a sub-index type; both are read through the base-index
// layout.
const char* nuvGetIndexTypeDescription(void* indexType) {
    return indexType ? AsIndexType(indexType)->description : nullptr;
}

complex_element_type_reference* nuvGetIndexTypeComplexElementType(void* indexType) {
    return indexType ? AsIndexType(indexType)->complexElements : nullptr;
}

complex_element_type_reference* nuvGetComplexElementTypeNext(
    complex_element_type_reference* ref) {
    return ref ? ref->next : nullptr;
}

// A null reference, or one without a target, yields null rather than failing.
const char* nuvGetComplexElementTypeDescription(complex_element_type_reference* ref) {
    return ref && ref->target ? ref->target->description : nullptr;
}

const char* nuvGetComplexElementTypeID(complex_element_type_reference* ref) {
    return ref && ref->target ? ref->target->id : nullptr;
}

simple_element_type_reference* nuvGetComplexElementTypeSimpleElementType(
    complex_element_type_reference* ref) {
    return ref && ref->target ? ref->target->simpleElements : nullptr;
}

simple_element_type_reference* nuvGetSimpleElementTypeNext(simple_element_type_reference* ref) {
    return ref ? ref->next : nullptr;
}

const char* nuvGetSimpleElementTypeDescription(simple_element_type_reference* ref) {
    return ref && ref->target ? ref->target->description : nullptr;
}

const char* nuvGetSimpleElementTypeID(simple_element_type_reference* ref) {
    return ref && ref->target ? ref->target->id : nullptr;
}

// Always returns 0. The buffer is emptied first, so no session or a row outside 0..kLegacyRows-1
// leaves an empty string; the buffer must hold kLegacyTextSize bytes.
int nuvGetDoc(int row, char* buffer) {
    session* s = NUVKernel::detail::CurrentSession();
    if (!buffer) return 0;
    buffer[0] = '\0';
    if (s && row >= 0 && row < kLegacyRows) CopyLegacyText(s->legacyDocuments[row], buffer);
    return 0;
}

// Both outputs are optional and reset before the checks, so a bad row or column leaves 0 and an
// empty text.
int nuvGetItem(int row, int column, int* number, char* buffer) {
    session* s = NUVKernel::detail::CurrentSession();
    if (number) *number = 0;
    if (buffer) buffer[0] = '\0';
    if (!s || row < 0 || row >= kLegacyRows || column < 0 || column >= kLegacyColumns) return 0;
    if (number) *number = s->legacyItemNumbers[row][column];
    if (buffer) CopyLegacyText(s->legacyItems[row][column], buffer);
    return 0;
}

}  // extern "C"
