#pragma once
// folders/ holds the archive's folders as the panes and the operations ask about them: the
// kernel's answers about every folder of the session (here), the folders of the index trees with
// their child folders (folder_hierarchy.h), whether a folder is in use (folder_use.h) and the
// fill of a tree control of folders (folder_walk.h).
//
// The kernel's answers about the folders of the current session, shared by every pane that asks.
// Each per-folder question of the kernel walks all documents. Here the documents are walked once
// and the counts (and, when asked for, the documents) of every folder are kept until the kernel
// says that they may have changed (its folder-documents stamp moves on), so that asking again,
// a key or a click later, costs no walk. The child folders are taken in one walk for as long as
// an answer scope lives; a scope may only span code that does not change the folders.
#include <vector>

struct document;

class FolderAnswers {
public:
    enum class Need {
        Counts,     // the visible documents of each folder are counted
        Documents,  // and kept in the kernel's order, for a list of a folder's documents
    };

    // Scopes nest: the outermost forgets the child folders at its end. Need::Documents, asked
    // before the counts are kept, makes the one walk keep the documents as well.
    class Scope {
    public:
        explicit Scope(Need need = Need::Counts);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_outermost;
    };

    // What nuvGetNoDocumentsInSubIndex answers.
    static int VisibleDocumentCount(void* folder);
    // Outside a scope each answer is the kernel's own: nuvGetIndexListNoChildren and
    // nuvGetIndexListChild.
    static int ChildCount(void* folder);
    static void* ChildAt(void* folder, int i);
    // What nuvGetDocumentInSubIndex(folder, 0), (folder, 1), ... give, at most max, into out;
    // answers how many.
    static int Documents(void* folder, document** out, int max);
};

// Forgets the kept answers.
void ResetFolderAnswersState();
