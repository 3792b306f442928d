#include "document_unlink.h"

#include <unordered_map>

#include "walk_pulse.h"

namespace NUVKernel::detail {
namespace {

// Where a document to be taken out stands: the document before it in the list, null for the
// first. Documents not found in the list have no place.
using Places = std::unordered_map<const document*, document*>;

Places FindPlaces(session* s, document* const* docs, int count) {
    Places wanted;
    wanted.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) wanted.emplace(docs[i], nullptr);
    Places found;
    found.reserve(wanted.size());
    document* previous = nullptr;
    std::size_t walked = 0;
    for (document* d = s->documents; d && found.size() < wanted.size(); previous = d, d = d->next) {
        if (wanted.count(d)) found.emplace(d, previous);
        WalkPulse::Walked(++walked);
    }
    return found;
}

}  // namespace

void UnlinkDocuments(session* s, document* const* docs, int count,
                     const std::function<void(document*)>& unlinked) {
    if (!s || !docs || count <= 0) return;
    Places places = FindPlaces(s, docs, count);
    for (int i = 0; i < count; ++i) {
        document* doc = docs[i];
        auto at = places.find(doc);
        if (at == places.end()) continue;
        document* previous = at->second;
        (previous ? previous->next : s->documents) = doc->next;
        // The next document now follows doc's predecessor.
        if (auto next = places.find(doc->next); next != places.end()) next->second = previous;
        places.erase(at);
        if (unlinked) unlinked(doc);
    }
}

}  // namespace NUVKernel::detail
