#pragma once
// The document list's selection as the other panes read it.
struct document;

// The selected documents in row order, at most 99, followed by a null entry.
extern document* selectedDocuments[100];
// 1 when a folder was chosen last, 2 when documents were selected last.
extern int saveFocus;
