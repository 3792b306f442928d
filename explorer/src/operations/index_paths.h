#pragma once
// The folders of a document as the saved-files logs and the same-file question name them: for
// every folder that holds the document, its path from its root (names joined by '\'), in the
// order of a pre-order walk of the base-index roots and then of the roots of each sub-index
// type.
#include <string>
#include <unordered_map>
#include <vector>

struct document;

class IndexPaths {
public:
    using Children = std::unordered_map<const void*, std::vector<void*>>;

    // A folder the walk reached.
    struct Place {
        int order = 0;
        bool inBaseIndex = true;          // reached from a base-index root
        const void* indexType = nullptr;  // the base-index type, or the root's sub-index type
        std::string path;
    };

    // Numbers every folder the walk reaches and keeps its path text: once per job, so that an
    // entry costs the length of the document's own folder lists. children: every folder's
    // child folders, as NUVKernel::GetAllIndexListChildren gives them.
    explicit IndexPaths(const Children& children);

    // The reached folders whose lists hold the document, in walk order: a folder once for each
    // list of the document that refers to it; none for a document that no folder lists.
    std::vector<const Place*> PlacesOf(document* doc) const;

    // Appends the document's "pathInBaseIndex" lines, then its "pathInSubIndex" lines, one per
    // place, in walk order.
    void WriteIndexPaths(document* doc, std::string& out) const;

private:
    void Walk(void* root, bool inBaseIndex, const void* indexType, const Children& children);

    std::unordered_map<const void*, Place> m_reached;
};
