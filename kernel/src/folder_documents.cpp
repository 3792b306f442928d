#include "nuvcore/folder_documents.h"

#include "current_session.h"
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

}  // namespace NUVKernel
