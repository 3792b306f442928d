#pragma once
// The folders that a tree of folders shows. While a fill or a refresh of the tree walks many
// folders, the number of visible documents and the shown child folders of each come from one
// pass of the kernel over the documents and the folders instead of one pass per folder.
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/paint_once.h"
#include "operations/folder_hierarchy.h"

class QWidget;
struct sub_index_type;

// The root folders of the sub-index type, or of the base index for null.
std::vector<void*> RootFolders(sub_index_type* type);

class FolderWalk {
public:
    // One walk over the tree control. Scopes nest: the outermost asks the kernel, and at its
    // end forgets the answers and lets the control paint, once.
    class Scope {
    public:
        Scope(FolderWalk& walk, QWidget* tree);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FolderWalk& m_walk;
        bool m_outermost;
        fw::PaintOnce m_paint;
    };

    // Outside a walk each answer is the kernel's own.
    int VisibleDocumentCount(void* folder) const;
    int ChildCount(void* folder) const;
    void* ChildAt(void* folder, int i) const;

private:
    struct Answers {
        std::unordered_map<const void*, int> counts;
        FolderHierarchy shown{FolderHierarchy::Scope::ShownFolders};
    };
    std::optional<Answers> m_answers;
};
