#include "nuvcore/folder_documents.h"

#include "current_session.h"
#include "document_filter.h"
#include "visible_documents.h"

namespace NUVKernel {

int GetDocumentsInSubIndex(void* folder, document** out, int max) {
    session* s = detail::CurrentSession();
    if (!s || !out) return 0;
    int filled = 0;
    for (document* doc = s->documents; doc && filled < max; doc = doc->next) {
        for (int n = detail::VisibleCount(s, doc, folder); n > 0 && filled < max; --n) {
            out[filled++] = doc;
        }
    }
    return filled;
}

namespace {

// Whether doc counts among the documents of the folders it refers to: its type is switched
// on, it is not superseded while history is off, and it passes the filter.
bool Shown(const session* s, const document* doc) {
    if (!doc->documentType || !doc->documentType->active) return false;
    if (!s->history && doc->newer) return false;
    return detail::PassesDocumentFilter(s, doc);
}

// Calls visit once for every distinct folder a reference list points at: a document counts
// once for each of its lists that refers to a folder.
template <typename Reference, typename Visit>
void ForEachDistinctTarget(const Reference* list, Visit&& visit) {
    for (const Reference* r = list; r; r = r->next) {
        if (!r->target) continue;
        bool seen = false;
        for (const Reference* before = list; before != r && !seen; before = before->next) {
            seen = before->target == r->target;
        }
        if (!seen) visit(static_cast<const void*>(r->target));
    }
}

// Calls visit(folder) once for each list of doc that refers to the folder, when doc is shown:
// the placements the per-position functions count.
template <typename Visit>
void ForEachPlacement(const session* s, const document* doc, Visit&& visit) {
    if (!Shown(s, doc)) return;
    ForEachDistinctTarget(doc->baseIndex, visit);
    ForEachDistinctTarget(doc->subIndices, visit);
}

// Calls visit(doc, folder) for every placement of every document, from the head of the list:
// the order of the per-position functions.
template <typename Visit>
void ForEachShownPlacement(const session* s, Visit&& visit) {
    for (document* doc = s->documents; doc; doc = doc->next) {
        ForEachPlacement(s, doc, [&](const void* folder) { visit(doc, folder); });
    }
}

}  // namespace

void GetDocumentsInAllFolders(std::unordered_map<const void*, std::vector<document*>>& documents) {
    documents.clear();
    session* s = detail::CurrentSession();
    if (!s) return;
    ForEachShownPlacement(s, [&](document* doc, const void* folder) {
        documents[folder].push_back(doc);
    });
}

void GetFoldersHoldingDocument(const document* doc, std::vector<const void*>& folders) {
    folders.clear();
    const session* s = detail::CurrentSession();
    if (!s || !doc) return;
    ForEachPlacement(s, doc, [&](const void* folder) { folders.push_back(folder); });
}

void GetFilteredDocuments(std::vector<document*>& out) {
    out.clear();
    session* s = detail::CurrentSession();
    if (!s) return;
    for (document* doc = s->documents; doc; doc = doc->next) {
        if (detail::PassesDocumentFilter(s, doc)) out.push_back(doc);
    }
}

void CountDocumentsInFolders(std::unordered_map<const void*, int>& counts) {
    counts.clear();
    session* s = detail::CurrentSession();
    if (!s) return;
    ForEachShownPlacement(s, [&](document*, const void* folder) { ++counts[folder]; });
}

}  // namespace NUVKernel
