#pragma once
// A fill or a refresh of a tree control of folders: while it lasts the folders' counts and
// child folders come from the shared answers of one walk of the kernel (FolderAnswers), and the
// control paints once, at its end.
#include <vector>

#include "framework/paint_once.h"
#include "operations/folders/folder_answers.h"

class QWidget;
struct sub_index_type;

// The root folders of the sub-index type, or of the base index for null.
std::vector<void*> RootFolders(sub_index_type* type);

class FolderWalk {
public:
    explicit FolderWalk(QWidget* tree, FolderAnswers::Need need = FolderAnswers::Need::Counts);
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

private:
    FolderAnswers::Scope m_answers;
    fw::PaintOnce m_paint;
};
