#pragma once
// Documents the metadata form makes before the user confirms them, and the copy of one
// document's metadata into another.
#include <string>

struct document;
struct document_type;
struct sub_index_type;
class FolderHierarchy;

// A new document of the first document type in the project's first base-index folder, its own
// number as unique id. With useFileFacts the file being added (fileFacts) gives the file name,
// extension and version it has; otherwise, and for each fact the file lacks, name, no
// extension and the version "0001".
document* CreateProvisionalDocument(const std::string& name, bool useFileFacts);

// A new document of type with doc's element values as the change of doc's type to type would
// carry them over; doc keeps its type. The caller removes the copy again.
document* RetypedCopy(document* doc, document_type* type);

// Gives target the references of source to folder and to the folders below it.
void CopySubIndicesBelow(document* target, document* source, void* folder,
                         const FolderHierarchy& folders);

// Gives target the references of source to the folders of the sub-index type.
void CopySubIndicesOfType(document* target, document* source, sub_index_type* type,
                          const FolderHierarchy& folders);

// target takes source's document type, base-index folder, sub-index folders (in place of its
// own), element values and version; its unique id stays.
void CopyDocumentMetadata(document* target, document* source);
