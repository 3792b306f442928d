#pragma once
// The document list's program-wide state: the other panes and the save operations read it
// directly. The arrays are sized for the list's limits: 10000 rows, a selection of 99
// documents, 20 element columns and 100 saved column widths.
#include "panes/document_list/document_list_selection.h"

struct document;
struct simple_element_type;

constexpr int kMaxListedDocuments = 10000;
constexpr int kMaxSelectedDocuments = 99;
constexpr int kMaxElementColumns = 20;
constexpr int kMaxSavedColumnWidths = 100;

// The folder whose documents the list shows (a base-index or sub-index folder); null: none.
extern void* currentFolder;

// The documents of the current folder in the order the list fetched them.
extern document* listDocuments[kMaxListedDocuments];
// For each row from the top, the position in listDocuments of the document it shows.
extern int rowOrder[kMaxListedDocuments];
// The sort's scratch table.
extern int sortScratch[kMaxListedDocuments];
extern int rowCount;

// The number of documents in selectedDocuments, 0 to 99.
extern int selectedCount;

extern int fixedColumnCount;    // 1 plus the number of optional columns shown
extern int elementColumnCount;  // 0 to 20
extern simple_element_type* elementColumnTypes[kMaxElementColumns];
extern int listWidth;  // the list window's width in pixels, as last measured
// Column widths by column number for the next column build, and how many there are.
extern int savedColumnWidths[kMaxSavedColumnWidths];
extern int savedColumnWidthCount;
extern int sortColumn;  // the column by which the list was last sorted

// Everything above as at the start of the program.
void ResetDocumentListState();
