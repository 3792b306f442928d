#pragma once
// The folders of the index trees with their child folders, taken from the kernel in one walk: a
// question about every folder of a tree then costs the folders once, where asking the kernel
// child by child costs them once per folder.
#include <unordered_map>
#include <vector>

struct sub_index_type;

class FolderHierarchy {
public:
    enum class Scope {
        AllFolders,    // also the folders that the folder filter hides
        ShownFolders,  // the folders as the folder filter shows them
    };
    // The folders of the current session as they stand now.
    explicit FolderHierarchy(Scope scope = Scope::AllFolders);

    // In the order of the kernel's child positions.
    const std::vector<void*>& Children(void* folder) const;
    // Child i of folder; null when there is none.
    void* ChildAt(void* folder, int i) const;
    // folder and every folder below it, each before its children.
    std::vector<void*> Subtree(void* folder) const;
    // The root folders of the type and every folder below them.
    std::vector<void*> FoldersOfType(sub_index_type* type) const;
    // The folders of every sub-index type.
    std::vector<void*> SubIndexFolders() const;

private:
    void AddSubtree(void* folder, std::vector<void*>& folders) const;

    std::unordered_map<const void*, std::vector<void*>> m_children;
};
