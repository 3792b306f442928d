#pragma once
#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"

extern "C" {

// ---- Element lines of one document ----
// A document's lines, numbered from 0: for each element instance (elementLinks, in list order)
// one header line, then one value line per simple element type of the instance's type.

NUVCORE_API int nuvGetDocumentNoElementLines(document* doc);
// text and value start as "ERROR" and isValue as false; a line that does not exist leaves
// them so. A header line sets text only; a value line sets all four outputs.
NUVCORE_API void nuvGetDocumentElementLine(document* doc, simple_element_type** simpleType,
                                           int line, char** text, bool* isValue, char** value);
// Sets the value of a value line to a copy of text with '<' and '>' replaced by '-'; NULL
// gives the empty value. Header lines and lines out of range are left alone.
NUVCORE_API void nuvSetDocumentElementLine(document* doc, int line, const char* text);
// The value of the document's first line of that simple element type, else the empty text.
NUVCORE_API const char* nuvGetDocumentSimpleElement(document* doc, simple_element_type* simpleType);

// ---- Multi-document table: start, add each document, finish, then read the lines ----

NUVCORE_API void nuvStartInitGetDocumentsNoElementLines();
NUVCORE_API void nuvAddDocumentGetDocumentsNoElementLines(document* doc);
// The number of header lines of the marked complex element types.
NUVCORE_API int nuvFinishInitGetDocumentsNoElementLines();
NUVCORE_API void nuvGetMultipleDocumentsHeaderElementLine(complex_element_type** complexType,
                                                          simple_element_type** simpleType,
                                                          int line, char** text, bool* isValue);
// As above over every complex element type of the session; true when the line exists.
NUVCORE_API bool nuvGetAllDocumentsHeaderElementLine(complex_element_type** complexType,
                                                     simple_element_type** simpleType, int line,
                                                     char** text, bool* isValue);
// Stores the document's first value of that complex and simple element type in value; leaves
// value as it was when the document has none.
NUVCORE_API void nuvGetMultipleDocumentsDocumentElementLine(document* doc,
                                                            complex_element_type* complexType,
                                                            simple_element_type* simpleType,
                                                            char** value);

// ---- Simple element types used by the active document types ----

NUVCORE_API int nuvGetNoSimpleElementsInDocuments();
NUVCORE_API simple_element_type* nuvGetSimpleElementInDocuments(int position);
NUVCORE_API const char* nuvGetSimpleElementID(simple_element_type* simpleType);
NUVCORE_API const char* nuvGetSimpleElementDescription(simple_element_type* simpleType);

// ---- Type access; positions count from the oldest type ----

NUVCORE_API int nuvGetNoDocumentTypes();
NUVCORE_API document_type* nuvGetDocumentType(int position);
NUVCORE_API const char* nuvGetDocumentTypeDescription(document_type* documentType);
NUVCORE_API complex_element_type_reference* nuvGetDocumentTypeComplexElementType(
    document_type* documentType);
NUVCORE_API base_index_type* nuvGetBaseIndexType();
// indexType is a base_index_type* or a sub_index_type*.
NUVCORE_API const char* nuvGetIndexTypeDescription(void* indexType);
NUVCORE_API complex_element_type_reference* nuvGetIndexTypeComplexElementType(void* indexType);
NUVCORE_API complex_element_type_reference* nuvGetComplexElementTypeNext(
    complex_element_type_reference* ref);
NUVCORE_API const char* nuvGetComplexElementTypeDescription(complex_element_type_reference* ref);
NUVCORE_API const char* nuvGetComplexElementTypeID(complex_element_type_reference* ref);
NUVCORE_API simple_element_type_reference* nuvGetComplexElementTypeSimpleElementType(
    complex_element_type_reference* ref);
NUVCORE_API simple_element_type_reference* nuvGetSimpleElementTypeNext(
    simple_element_type_reference* ref);
NUVCORE_API const char* nuvGetSimpleElementTypeDescription(simple_element_type_reference* ref);
NUVCORE_API const char* nuvGetSimpleElementTypeID(simple_element_type_reference* ref);

// ---- Legacy tables; buffer must hold kLegacyTextSize bytes. Both return 0 ----

NUVCORE_API int nuvGetDoc(int row, char* buffer);
NUVCORE_API int nuvGetItem(int row, int column, int* number, char* buffer);

}  // extern "C"
