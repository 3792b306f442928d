/*
 * Lists the root folders of the base index or of one sub-index type, and ties a tree control's
 * fill to one answer scope and a single paint.
 */
#include "operations/folders/folder_walk.h"

#include "nuvcore/nuvcore.h"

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

// m_answers is declared before m_paint, so the answer scope opens before the paint guard is made.
FolderWalk::FolderWalk(QWidget* tree, FolderAnswers::Need need) : m_answers(need), m_paint(tree) {}
