/*
 * Makes the documents the metadata form works on and copies metadata between documents.
 * CreateProvisionalDocument inserts a document of the first type, named and versioned from the
 * session's fileFacts or from defaults. RetypedCopy yields the element values a type change would
 * carry over without changing doc. CopyDocumentMetadata replaces a target's type, folders, element
 * values and version with the source's, walking each sub-index type's root folders and their
 * subtrees.
 */
#include "operations/adding/provisional_document.h"

#include "nuvcore/nuvcore.h"
#include "operations/adding/add_session.h"
#include "operations/folders/folder_hierarchy.h"
#include "operations/texts/element_line.h"

namespace {

constexpr char kFirstVersion[] = "0001";

// The fact of the file being added, when asked for and known; else otherwise.
const char* FactOr(bool useFileFacts, const std::string& fact, const char* otherwise) {
    return useFileFacts && !fact.empty() ? fact.c_str() : otherwise;
}

void CopyElementValues(document* target, document* source) {
    const int lines = nuvGetDocumentNoElementLines(source);
    for (int n = 0; n < lines; ++n) {
        const ElementLine line = GetElementLine(source, n);
        // Only value lines are copied, each at its own index n, so the target's other lines stay
        // as they were.
        if (line.isValue) nuvSetDocumentElementLine(target, n, line.value);
    }
}

}  // namespace

document* CreateProvisionalDocument(const std::string& name, bool useFileFacts) {
    document* doc = nuvInsertDocument(nuvGetDocumentType(0));
    if (!doc) return nullptr;
    nuvSetDocumentBaseIndex(doc, nuvGetFirstBaseIndex());
    const FileFacts& facts = addSession.fileFacts;
    nuvSetDocumentFileName(doc, FactOr(useFileFacts, facts.name, name.c_str()));
    nuvSetDocumentFileExtension(doc, FactOr(useFileFacts, facts.extension, ""));
    nuvSetDocumentVersion(doc, FactOr(useFileFacts, facts.version, kFirstVersion));
    // The unique id is the document's own number, which is known only after the insert.
    nuvSetDocumentUniqueId(doc, doc->number);
    return doc;
}

document* RetypedCopy(document* doc, document_type* type) {
    // The copy first takes doc's own type so its element lines match doc's before
    // nuvUpdateDocumentType converts them.
    document* copy = nuvInsertDocument(nuvGetDocumentDocumentType(doc));
    if (!copy) return nullptr;
    CopyElementValues(copy, doc);
    nuvUpdateDocumentType(copy, type);
    return copy;
}

void CopySubIndicesBelow(document* target, document* source, void* folder,
                         const FolderHierarchy& folders) {
    for (void* below : folders.Subtree(folder)) {
        auto* subIndex = static_cast<sub_index*>(below);
        // A reference the target already holds is not set a second time.
        if (nuvCheckDocumentSubIndex(source, subIndex) &&
            !nuvCheckDocumentSubIndex(target, subIndex)) {
            nuvSetDocumentSubIndex(target, subIndex);
        }
    }
}

void CopySubIndicesOfType(document* target, document* source, sub_index_type* type,
                          const FolderHierarchy& folders) {
    const int roots = nuvGetSubIndexListNoRootElements(type);
    for (int i = 0; i < roots; ++i) {
        CopySubIndicesBelow(target, source, nuvGetSubIndexListRootElement(type, i), folders);
    }
}

void CopyDocumentMetadata(document* target, document* source) {
    // Null or self copies do nothing; copying a document onto itself would clear its folders
    // before they were read.
    if (!target || !source || target == source) return;
    nuvUpdateDocumentType(target, nuvGetDocumentDocumentType(source));
    base_index* baseIndex = nuvGetDocumentBaseIndex(source);
    nuvSetDocumentBaseIndex(target, baseIndex);
    // The target may hold folders already (a new version holds those of the version before);
    // it takes the source's folders in their place.
    nuvClearDocumentSubIndices(target);
    const FolderHierarchy folders;
    const int types = nuvGetSubIndexTypeCount();
    for (int t = 0; t < types; ++t) {
        CopySubIndicesOfType(target, source, nuvGetSubIndexType(t), folders);
    }
    CopyElementValues(target, source);
    nuvSetDocumentVersion(target, nuvGetDocumentVersion(source));
    nuvSetDocumentBaseIndex(target, baseIndex);
}
