/*
 * Sets the session's folder filter aside for the life of an AllChildFolders, and walks every
 * document to tell whether folders are referred to, one folder at a time or all at once as a set.
 */
#include "operations/folders/folder_use.h"

#include "nuvcore/nuvcore.h"
#include "operations/project/kernel_calls.h"

AllChildFolders::AllChildFolders() {
    session* s = kernel::CurrentSession();
    // The mode of nuvSetFilter that gives the session's kind back.
    const int kind = s ? s->filterKind : FilterNone;
    // FilterFoldersWithDocuments maps to mode 1 and FilterFoldersWithSlots to 2; any other kind,
    // or no session, maps to 0.
    m_mode = kind == FilterFoldersWithDocuments ? 1 : kind == FilterFoldersWithSlots ? 2 : 0;
    nuvSetFilter(0);
}

AllChildFolders::~AllChildFolders() { nuvSetFilter(m_mode); }

bool ReferredToByDocument(void* folder) {
    // The walk stops at the first referring document; only a folder nobody refers to costs a walk
    // of every document.
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) {
        if (nuvCheckDocumentBaseIndex(doc, static_cast<base_index*>(folder)) ||
            nuvCheckDocumentSubIndex(doc, static_cast<sub_index*>(folder))) {
            return true;
        }
    }
    return false;
}

std::unordered_set<const void*> FoldersReferredToByDocuments() {
    std::unordered_set<const void*> folders;
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) {
        for (base_index_reference* r = doc->baseIndex; r; r = r->next) folders.insert(r->target);
        for (sub_index_reference* r = doc->subIndices; r; r = r->next) folders.insert(r->target);
    }
    // A reference without a target adds null; it is removed here so that only real folders are in
    // the set.
    folders.erase(nullptr);
    return folders;
}
