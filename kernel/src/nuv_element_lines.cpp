// Element lines of a document and the header of the several-documents table.
#include "nuvcore/nuv_element_lines.h"

#include "current_session.h"
#include "folder_documents_stamp.h"
#include "model_defaults.h"
#include "store_writer.h"

namespace {

// This text is placed in the out-parameters before any search, so a caller whose line is not found
// still reads a text.
char kErrorText[] = "ERROR";

// One numbered line of a document: the element link it belongs to and, for a value line, the
// field reference and the value paired with it by position.
struct ElementLine {
    complex_element_reference* link = nullptr;
    simple_element_type_reference* field = nullptr;  // null on a header line
    simple_element* value = nullptr;                 // null when the values ran out
};

// The type whose fields give the value lines of a link: that of the linked instance.
complex_element_type* FieldsTypeOf(const complex_element_reference* link) {
    // A link whose instance is missing falls back to the link's own type, so its lines can still
    // be counted and named.
    return link->target ? link->target->type : link->type;
}

int CountReferences(const simple_element_type_reference* r) {
    int n = 0;
    for (; r; r = r->next) ++n;
    return n;
}

int LinesOfType(const complex_element_type* t) {
    // A group gives one header line plus one line per field reference; a null type still gives its
    // header line.
    return 1 + (t ? CountReferences(t->simpleElements) : 0);
}

// Line n of the document, or false when the document has no such line.
bool FindLine(document* doc, int n, ElementLine& out) {
    if (!doc || n < 0) return false;
    int line = 0;
    for (complex_element_reference* link = doc->elementLinks; link; link = link->next) {
        if (line == n) {
            out = ElementLine{link, nullptr, nullptr};
            return true;
        }
        ++line;
        complex_element_type* t = FieldsTypeOf(link);
        simple_element* value = link->target ? link->target->values : nullptr;
        for (auto* field = t ? t->simpleElements : nullptr; field; field = field->next) {
            if (line == n) {
                out = ElementLine{link, field, value};
                return true;
            }
            ++line;
            // The value moves on with the field only while values remain, and later fields pair
            // with null.
            if (value) value = value->next;
        }
    }
    return false;
}

char* DescriptionOf(const complex_element_type* t) {
    return t ? t->description : nullptr;
}

char* DescriptionOf(const simple_element_type* t) {
    return t ? t->description : nullptr;
}

char* ValueText(const simple_element* value) {
    // A missing value or a null text reads as the empty default.
    return value && value->value ? value->value : nuvdefaults::Empty();
}

// Line n of the header built from the complex element types of the session that pass the
// predicate, head first. Each type visited up to line n is stored in complexType.
template <typename Predicate>
bool FindHeaderLine(Predicate counts, complex_element_type** complexType,
                    simple_element_type** simpleType, int n, char** text, bool* isValue) {
    *text = kErrorText;
    *isValue = false;
    session* s = NUVKernel::detail::CurrentSession();
    if (!s || n < 0) return false;
    int line = 0;
    for (complex_element_type* t = s->complexElementTypes; t; t = t->next) {
        if (!counts(t)) continue;
        // This is written for every counted type before its lines are checked. It holds the type
        // of the found line on success, and the last counted type after a miss.
        if (complexType) *complexType = t;
        // The header takes the current line number before the number advances.
        if (line++ == n) {
            *text = t->description;
            return true;
        }
        for (simple_element_type_reference* r = t->simpleElements; r; r = r->next) {
            if (line++ == n) {
                *text = DescriptionOf(r->target);
                *isValue = true;
                if (simpleType) *simpleType = r->target;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

extern "C" {

int nuvGetDocumentNoElementLines(document* doc) {
    if (!doc) return 0;
    int n = 0;
    for (complex_element_reference* link = doc->elementLinks; link; link = link->next) {
        // The count uses FieldsTypeOf, the same rule FindLine uses, so it matches the lines
        // FindLine can find.
        n += LinesOfType(FieldsTypeOf(link));
    }
    return n;
}

void nuvGetDocumentElementLine(document* doc, simple_element_type** simpleType, int line,
                               char** text, bool* isValue, char** value) {
    *text = kErrorText;
    *isValue = false;
    *value = kErrorText;
    ElementLine found;
    // A missing document, or a line that is negative or too large, leaves the ERROR texts set
    // above.
    if (!FindLine(doc, line, found)) return;
    // A header line is named by the link's own type, while its field lines come from FieldsTypeOf.
    if (!found.field) {
        *text = DescriptionOf(found.link->type);
        return;
    }
    *text = DescriptionOf(found.field->target);
    *isValue = true;
    *value = ValueText(found.value);
    if (simpleType) *simpleType = found.field->target;
}

void nuvSetDocumentElementLine(document* doc, int line, const char* text) {
    ElementLine found;
    // Header lines, and field lines past the instance's values, are not written, and no value is
    // created for them.
    if (!FindLine(doc, line, found) || !found.field || !found.value) return;
    found.value->value = NUVKernel::detail::sanitizeText(text);
    NUVKernel::detail::NoteFolderDocumentsChanged();
}

const char* nuvGetDocumentSimpleElement(document* doc, simple_element_type* simpleType) {
    if (!doc) return nuvdefaults::Empty();
    for (complex_element_reference* link = doc->elementLinks; link; link = link->next) {
        complex_element_type* t = FieldsTypeOf(link);
        simple_element* value = link->target ? link->target->values : nullptr;
        for (auto* field = t ? t->simpleElements : nullptr; field; field = field->next) {
            // The first field that refers to simpleType wins, searched across all links in order.
            if (field->target == simpleType) return ValueText(value);
            if (value) value = value->next;
        }
    }
    return nuvdefaults::Empty();
}

// This begins the count for the several-documents table, which clears every mark, then adds each
// chosen document, then finishes. Skipping this step leaves the marks from the previous table in
// place.
void nuvStartInitGetDocumentsNoElementLines() {
    session* s = NUVKernel::detail::CurrentSession();
    if (!s) return;
    for (complex_element_type* t = s->complexElementTypes; t; t = t->next) t->inMultiView = false;
}

void nuvAddDocumentGetDocumentsNoElementLines(document* doc) {
    if (!doc) return;
    for (complex_element_reference* link = doc->elementLinks; link; link = link->next) {
        // Marks the types whose fields the document's lines use; documents that share a type mark
        // it only once.
        if (complex_element_type* t = FieldsTypeOf(link)) t->inMultiView = true;
    }
}

int nuvFinishInitGetDocumentsNoElementLines() {
    session* s = NUVKernel::detail::CurrentSession();
    if (!s) return 0;
    int n = 0;
    for (complex_element_type* t = s->complexElementTypes; t; t = t->next) {
        // Each marked type counts once, in session order, the same order the header lines follow.
        if (t->inMultiView) n += LinesOfType(t);
    }
    return n;
}

void nuvGetMultipleDocumentsHeaderElementLine(complex_element_type** complexType,
                                              simple_element_type** simpleType, int line,
                                              char** text, bool* isValue) {
    // The found flag is dropped here, so a miss shows only as the text staying "ERROR".
    FindHeaderLine([](const complex_element_type* t) { return t->inMultiView; }, complexType,
                   simpleType, line, text, isValue);
}

bool nuvGetAllDocumentsHeaderElementLine(complex_element_type** complexType,
                                         simple_element_type** simpleType, int line, char** text,
                                         bool* isValue) {
    return FindHeaderLine([](const complex_element_type*) { return true; }, complexType,
                          simpleType, line, text, isValue);
}

void nuvGetMultipleDocumentsDocumentElementLine(document* doc, complex_element_type* complexType,
                                                simple_element_type* simpleType, char** value) {
    // value is left untouched when nothing matches, so the caller's earlier text stays.
    if (!doc || !complexType) return;
    for (complex_element_reference* link = doc->elementLinks; link; link = link->next) {
        complex_element* instance = link->target;
        // Matches on the instance's own type, and links without an instance are skipped.
        if (!instance || instance->type != complexType) continue;
        simple_element* v = instance->values;
        // Values pair with fields by position, and the search stops when the values run out.
        for (auto* field = complexType->simpleElements; field && v; field = field->next) {
            if (field->target == simpleType) {
                *value = ValueText(v);
                return;
            }
            v = v->next;
        }
    }
}

}  // extern "C"
