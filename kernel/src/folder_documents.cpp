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

// Adds one to the count of every distinct folder a reference list points at: a document
// counts once for each of its lists that refers to a folder.
template <typename Reference>
void CountTargets(const Reference* list, std::unordered_map<const void*, int>& counts) {
    for (const Reference* r = list; r; r = r->next) {
        if (!r->target) continue;
        bool seen = false;
        for (const Reference* before = list; before != r && !seen; before = before->next) {
            seen = before->target == r->target;
        }
        if (!seen) ++counts[r->target];
    }
}

}  // namespace

void CountDocumentsInFolders(std::unordered_map<const void*, int>& counts) {
    counts.clear();
    session* s = detail::CurrentSession();
    if (!s) return;
    for (const document* doc = s->documents; doc; doc = doc->next) {
        if (!doc->documentType || !doc->documentType->active) continue;
        if (!s->history && doc->newer) continue;
        if (!detail::PassesDocumentFilter(s, doc)) continue;
        CountTargets(doc->baseIndex, counts);
        CountTargets(doc->subIndices, counts);
    }
}

}  // namespace NUVKernel
