/*
 * Works out each index folder's path and walk position once, then writes each document's folder
 * paths sorted by that position. The constructor walks the base-index roots first and then each
 * sub-index type's roots through the given children map. WriteIndexPaths looks up the folders
 * holding a document in the map this walk built.
 */
#include "operations/saving/index_paths.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/kernel_text.h"

namespace {

std::string NameOf(void* folder) {
    return Text(nuvGetIndexListName(folder));
}

}  // namespace

IndexPaths::IndexPaths(const Children& children) {
    const int baseRoots = nuvGetBaseIndexListNoRootElements();
    for (int i = 0; i < baseRoots; ++i) Walk(nuvGetBaseIndexListRootElement(i), true, children);
    const int types = nuvGetSubIndexTypeCount();
    for (int t = 0; t < types; ++t) {
        sub_index_type* type = nuvGetSubIndexType(t);
        const int roots = nuvGetSubIndexListNoRootElements(type);
        for (int i = 0; i < roots; ++i) Walk(nuvGetSubIndexListRootElement(type, i), false, children);
    }
}

void IndexPaths::Walk(void* root, bool inBaseIndex, const Children& children) {
    if (!root) return;
    // Pre-order without recursion: a folder, then its children in the kernel's order.
    std::vector<std::pair<void*, const std::string*>> pending{{root, nullptr}};
    while (!pending.empty()) {
        auto [folder, parentPath] = pending.back();
        pending.pop_back();
        // A folder reached a second time keeps its first order, path and index kind, and its
        // children are not pushed again, so shared children or cycles cannot loop.
        auto [at, added] = m_reached.try_emplace(folder);
        if (!added) continue;
        Reached& reached = at->second;
        // Orders count from 1 in the order folders are reached, because the new entry is already
        // in the map.
        reached.order = static_cast<int>(m_reached.size());
        reached.inBaseIndex = inBaseIndex;
        reached.path = parentPath ? *parentPath + "\\" + NameOf(folder) : NameOf(folder);
        auto below = children.find(folder);
        if (below == children.end()) continue;
        // Children are pushed in reverse so that they pop in the kernel's order.
        for (auto child = below->second.rbegin(); child != below->second.rend(); ++child) {
            // The pointer to reached.path stays valid as the map grows, because rehashing an
            // unordered_map never moves its elements.
            pending.emplace_back(*child, &reached.path);
        }
    }
}

void IndexPaths::WriteIndexPaths(document* doc, std::string& out) const {
    std::vector<const void*> folders;
    NUVKernel::GetFoldersHoldingDocument(doc, folders);
    std::vector<const Reached*> lines;
    for (const void* folder : folders) {
        auto at = m_reached.find(folder);
        // A folder the walk never reached gives no line.
        if (at != m_reached.end()) lines.push_back(&at->second);
    }
    // Sorting by order puts base-index folders before sub-index folders, since the base roots were
    // walked first.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Reached* a, const Reached* b) { return a->order < b->order; });
    for (const Reached* line : lines) {
        const char* element = line->inBaseIndex ? "pathInBaseIndex" : "pathInSubIndex";
        out += "\t\t<";
        out += element;
        out += ">";
        out += line->path;
        out += "</";
        out += element;
        out += ">\n";
    }
}
