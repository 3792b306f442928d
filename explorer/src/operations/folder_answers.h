#pragma once
// The kernel's answers about the folders of the current session, shared by every pane that asks
// while an answer scope lives. Each per-folder question of the kernel walks all documents; inside
// a scope the first question walks them once and every later one, of any pane, is answered from
// that walk. A scope may only span code that does not change the session.
#include <vector>

struct document;

class FolderAnswers {
public:
    enum class Need {
        Counts,     // the visible documents of each folder are counted
        Documents,  // and kept in the kernel's order, for a list of a folder's documents
    };

    // Scopes nest: the outermost forgets the answers at its end. Need::Documents, asked before
    // the first answer, makes that one walk keep the documents.
    class Scope {
    public:
        explicit Scope(Need need = Need::Counts);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_outermost;
    };

    // Outside a scope each answer is the kernel's own: nuvGetNoDocumentsInSubIndex,
    // nuvGetIndexListNoChildren and nuvGetIndexListChild.
    static int VisibleDocumentCount(void* folder);
    static int ChildCount(void* folder);
    static void* ChildAt(void* folder, int i);
    // What nuvGetDocumentInSubIndex(folder, 0), (folder, 1), ... give, at most max, into out;
    // answers how many.
    static int Documents(void* folder, document** out, int max);
};
