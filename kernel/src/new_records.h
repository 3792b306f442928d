#pragma once
// What every document and folder made through the interface starts with: new element
// instances for the metadata groups of its type, and the fixed texts of a new record.
#include <cstddef>

#include "nuvcore/model.h"

namespace NUVKernel::detail {

// A new instance of type (one empty value per field reference, id from MakeUid) at the head
// of s->elementInstances.
complex_element* NewElementInstance(session* s, complex_element_type* type);

// Links to new instances, one per group reference of a document type, in reference order;
// the instances are made from the last reference to the first.
complex_element_reference* NewDocumentElementLinks(session* s,
                                                   complex_element_type_reference* groups);
// The same for a folder type: instances made in reference order, links in reverse order.
complex_element_reference* NewFolderElementLinks(session* s,
                                                 complex_element_type_reference* groups);

char* NewRecordStartDate();  // "2006-03-02", also the date of the last change
char* NewRecordEndDate();    // "2999-12-31"
char* NewRecordUser();       // "QOR_NUV_TOOL"

// The fixed texts of a new record: its dates and the user of the last change.
template <typename Record>
void SetNewRecordTexts(Record* record) {
    record->startDate = NewRecordStartDate();
    record->dateLamu = NewRecordStartDate();
    record->endDate = NewRecordEndDate();
    record->userLamu = NewRecordUser();
}

// A new pool buffer of size bytes holding text (NULL as ""), cut to size - 1 characters.
char* CopyIntoBuffer(const char* text, std::size_t size);

}  // namespace NUVKernel::detail
