/*
 * Defines the document list's shared globals with their starting values. ResetDocumentListState
 * puts each of them back to that same value.
 */
#include "panes/document_list/document_list_state.h"

#include <algorithm>
#include <iterator>

void* currentFolder = nullptr;
document* listDocuments[kMaxListedDocuments] = {};
int rowOrder[kMaxListedDocuments] = {};
int sortScratch[kMaxListedDocuments] = {};
int rowCount = 0;
// Holds one entry more than kMaxSelectedDocuments, so a null can still follow a full selection of
// 99.
document* selectedDocuments[kMaxSelectedDocuments + 1] = {};
int selectedCount = 0;
// 1 counts a folder as chosen last, so OnSaveDocuments first tries the current folder.
int saveFocus = 1;
int fixedColumnCount = 1;
int elementColumnCount = 0;
simple_element_type* elementColumnTypes[kMaxElementColumns] = {};
int listWidth = 0;
int savedColumnWidths[kMaxSavedColumnWidths] = {};
int savedColumnWidthCount = 0;
int sortColumn = 0;

// Must stay in step with the initializers above. A global added there but left out here keeps its
// old value after a reset.
void ResetDocumentListState() {
    currentFolder = nullptr;
    std::fill(std::begin(listDocuments), std::end(listDocuments), nullptr);
    std::fill(std::begin(rowOrder), std::end(rowOrder), 0);
    std::fill(std::begin(sortScratch), std::end(sortScratch), 0);
    rowCount = 0;
    std::fill(std::begin(selectedDocuments), std::end(selectedDocuments), nullptr);
    selectedCount = 0;
    saveFocus = 1;
    fixedColumnCount = 1;
    elementColumnCount = 0;
    std::fill(std::begin(elementColumnTypes), std::end(elementColumnTypes), nullptr);
    listWidth = 0;
    std::fill(std::begin(savedColumnWidths), std::end(savedColumnWidths), 0);
    savedColumnWidthCount = 0;
    sortColumn = 0;
}
