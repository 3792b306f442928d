#pragma once
// The folders of a document as the saved-files logs name them: for every folder that holds
// the document, its path from its root (names joined by '\'), in the order of a pre-order walk
// of the base-index roots and then of the roots of each sub-index type.
#include <string>
#include <unordered_map>
#include <vector>

struct document;

class IndexPaths {
public:
    using Children = std::unordered_map<const void*, std::vector<void*>>;

    // Numbers every folder the walk reaches and keeps its path text: once per job, so that an
    // entry costs the length of the document's own folder lists. children: every folder's
    // child folders, as NUVKernel::GetAllIndexListChildren gives them.
    explicit IndexPaths(const Children& children);

    // Appends the document's "pathInBaseIndex" lines, then its "pathInSubIndex" lines, one per
    // folder list of the document that refers to a reached folder, in walk order; none for a
    // document that no folder lists.
    void WriteIndexPaths(document* doc, std::string& out) const;

private:
    struct Reached {
        int order = 0;
        bool inBaseIndex = true;  // reached from a base-index root
        std::string path;
    };
    void Walk(void* root, bool inBaseIndex, const Children& children);

    std::unordered_map<const void*, Reached> m_reached;
};
