/*
 * Gives a tree's fill per-folder counts and child folders from one pass of the kernel while a
 * FolderWalk::Scope lives. The outermost Scope fills m_answers with the counts and a ShownFolders
 * hierarchy, and nested scopes reuse them. At its end the answers are dropped, and its PaintOnce
 * member is destroyed after that. Outside a scope every question goes to the kernel.
 */
#include "operations/folder_walk.h"

#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"

// A null type selects the base index's roots.
std::vector<void*> RootFolders(sub_index_type* type) {
    std::vector<void*> roots;
    if (!type) {
        const int count = nuvGetBaseIndexListNoRootElements();
        for (int i = 0; i < count; ++i) roots.push_back(nuvGetBaseIndexListRootElement(i));
    } else {
        const int count = nuvGetSubIndexListNoRootElements(type);
        for (int i = 0; i < count; ++i) roots.push_back(nuvGetSubIndexListRootElement(type, i));
    }
    return roots;
}

FolderWalk::Scope::Scope(FolderWalk& walk, QWidget* tree)
    : m_walk(walk), m_outermost(!walk.m_answers), m_paint(tree) {
    // The counts are taken at once when the outermost scope is made, not on the first question.
    if (m_outermost) NUVKernel::CountDocumentsInFolders(m_walk.m_answers.emplace().counts);
}

FolderWalk::Scope::~Scope() {
    // Members are destroyed after this body, so m_paint ends only after the answers have been
    // reset.
    if (m_outermost) m_walk.m_answers.reset();
}

int FolderWalk::VisibleDocumentCount(void* folder) const {
    if (!m_answers) return nuvGetNoDocumentsInSubIndex(folder);
    auto at = m_answers->counts.find(folder);
    // A folder absent from the counts has no visible documents and answers 0.
    return at == m_answers->counts.end() ? 0 : at->second;
}

int FolderWalk::ChildCount(void* folder) const {
    if (!m_answers) return nuvGetIndexListNoChildren(folder);
    return static_cast<int>(m_answers->shown.Children(folder).size());
}

void* FolderWalk::ChildAt(void* folder, int i) const {
    return m_answers ? m_answers->shown.ChildAt(folder, i) : nuvGetIndexListChild(folder, i);
}
