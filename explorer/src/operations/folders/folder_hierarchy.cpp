/*
 * Takes every folder's child list from the kernel in one call when the object is made, then
 * answers tree questions from that map alone: child lookups, pre-order subtrees, and the folders
 * of one or every sub-index type. Only root counts and roots of a type are still asked of the
 * kernel, so the answers reflect the folders as they stood at construction.
 */
#include "operations/folders/folder_hierarchy.h"

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_use.h"

FolderHierarchy::FolderHierarchy(Scope scope) {
    if (scope == Scope::ShownFolders) {
        NUVKernel::GetAllIndexListChildren(m_children);
        return;
    }
    // While allChildren lives the filter lists every child, so the map also holds hidden folders;
    // its end, as the constructor returns, puts the session's filter back.
    AllChildFolders allChildren;
    NUVKernel::GetAllIndexListChildren(m_children);
}

const std::vector<void*>& FolderHierarchy::Children(void* folder) const {
    // A folder absent from the map, null included, has no children; the static empty vector lets
    // the returned reference outlive the call.
    static const std::vector<void*> none;
    auto at = m_children.find(folder);
    return at == m_children.end() ? none : at->second;
}

void* FolderHierarchy::ChildAt(void* folder, int i) const {
    const std::vector<void*>& children = Children(folder);
    // An index out of range, negative included, gives null; with children {x, y}, ChildAt(f, 2) is
    // null.
    if (i < 0 || i >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(i)];
}

// Deep trees are walked without recursion.
void FolderHierarchy::AddSubtree(void* folder, std::vector<void*>& folders) const {
    std::vector<void*> pending{folder};
    while (!pending.empty()) {
        void* next = pending.back();
        pending.pop_back();
        // A null root or child is dropped, so Subtree(nullptr) is empty.
        if (!next) continue;
        folders.push_back(next);
        const std::vector<void*>& children = Children(next);
        // Children are pushed in reverse so the first one is popped next: root r with children a
        // and b yields r, a, all of a's subtree, then b.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

std::vector<void*> FolderHierarchy::Subtree(void* folder) const {
    std::vector<void*> folders;
    AddSubtree(folder, folders);
    return folders;
}

std::vector<void*> FolderHierarchy::FoldersOfType(sub_index_type* type) const {
    std::vector<void*> folders;
    const int roots = nuvGetSubIndexListNoRootElements(type);
    // Each root's subtree is appended in root order, so every folder under root 0 comes before
    // root 1.
    for (int i = 0; i < roots; ++i) AddSubtree(nuvGetSubIndexListRootElement(type, i), folders);
    return folders;
}

std::vector<void*> FolderHierarchy::SubIndexFolders() const {
    std::vector<void*> folders;
    const int types = nuvGetSubIndexTypeCount();
    for (int t = 0; t < types; ++t) {
        std::vector<void*> ofType = FoldersOfType(nuvGetSubIndexType(t));
        folders.insert(folders.end(), ofType.begin(), ofType.end());
    }
    return folders;
}
