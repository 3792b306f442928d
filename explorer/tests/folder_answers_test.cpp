/*
 * Checks FolderAnswers, which answers the panes' questions about a folder: its visible document
 * count, its children and its documents. The answers are compared with the kernel's own nuv calls
 * for each folder. A fixture builds two trees whose documents exercise history, document types and
 * filters. A parameterized suite sets each session state before both sides are asked. Answers are
 * kept while the outermost Scope lives, and Need::Documents asks that documents be kept too. A
 * change made after the outermost scope ends is seen anew by the next scope.
 */
#include "operations/folders/folder_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saving_fixture.h"

namespace {

// What the panes ask about one folder.
struct FolderFacts {
    // The defaulted == compares count, children and documents in order, so whole vectors of facts
    // can be compared in one EXPECT_EQ.
    int count = 0;
    std::vector<void*> children;
    std::vector<document*> documents;
    bool operator==(const FolderFacts&) const = default;
};

// Two trees with documents in several folders: a document in two folders, a superseded
// version, a document of the second type, and a folder without documents.
class FolderAnswersTest : public SavingTest {
protected:
    void SetUp() override {
        // Stops here if the base fixture failed, so no folder is made in a broken project.
        ASSERT_NO_FATAL_FAILURE(SavingTest::SetUp());
        archief = Folder("Archief");
        oud = Folder("Oud", archief);
        leeg = Folder("Leeg", archief);
        // dossier is a sub-index folder, in the second tree.
        dossier = SubFolder("Dossier", 0);
        Doc("brief", "pdf", archief);
        // nota is in both oud and dossier, which tests a document counted in two folders.
        document* nota = Doc("nota", "txt", oud, "inhoud", 1);
        nuvSetDocumentSubIndex(nota, dossier);
        document* old = Doc("verslag", "doc", oud);
        // Linking a newer version of the same name makes old the superseded one, whose visibility
        // the withHistory state changes.
        old->newer = Doc("verslag", "doc", oud);
        nuvSetDocumentSubIndex(Doc("memo", "pdf", archief), dossier);
    }

    // leeg holds no documents, so its count and document list must be empty.
    std::vector<void*> Folders() const { return {archief, oud, leeg, dossier}; }

    // The kernel's own answers, position by position.
    static FolderFacts KernelFacts(void* folder) {
        FolderFacts facts;
        // The kernel's count bounds the document positions asked below, so hidden documents are
        // never asked for.
        facts.count = nuvGetNoDocumentsInSubIndex(folder);
        for (int i = 0; i < nuvGetIndexListNoChildren(folder); ++i) {
            facts.children.push_back(nuvGetIndexListChild(folder, i));
        }
        for (int i = 0; i < facts.count; ++i) {
            facts.documents.push_back(nuvGetDocumentInSubIndex(folder, i));
        }
        return facts;
    }

    static FolderFacts Answers(void* folder) {
        FolderFacts facts;
        facts.count = FolderAnswers::VisibleDocumentCount(folder);
        for (int i = 0; i < FolderAnswers::ChildCount(folder); ++i) {
            facts.children.push_back(FolderAnswers::ChildAt(folder, i));
        }
        // Ten rows exceed any folder's count here (oud holds three), so the list is never cut.
        document* documents[10] = {};
        facts.documents.assign(documents,
                               documents + FolderAnswers::Documents(folder, documents, 10));
        return facts;
    }

    base_index* archief = nullptr;
    base_index* oud = nullptr;
    base_index* leeg = nullptr;
    sub_index* dossier = nullptr;
};

struct SessionState {
    const char* name;
    void (*set)();
};

void PrintTo(const SessionState& s, std::ostream* out) {
    *out << s.name;
}

class FolderAnswersStateTest : public FolderAnswersTest,
                               public ::testing::WithParamInterface<SessionState> {};

// Every way of asking gives what the kernel gives folder by folder: no scope, a scope that
// counts, one that keeps the documents, and a scope that counted before an inner one asked for
// the documents.
TEST_P(FolderAnswersStateTest, EveryScopeAnswersAsTheKernel) {
    // Set before either side is asked, so the kernel and the answers see the same filters and
    // history setting.
    GetParam().set();
    std::vector<FolderFacts> kernel;
    for (void* folder : Folders()) kernel.push_back(KernelFacts(folder));
    auto answers = [&] {
        std::vector<FolderFacts> facts;
        for (void* folder : Folders()) facts.push_back(Answers(folder));
        return facts;
    };

    EXPECT_EQ(answers(), kernel) << "without a scope";
    {
        const FolderAnswers::Scope scope;
        EXPECT_EQ(answers(), kernel) << "counting";
    }
    {
        const FolderAnswers::Scope scope(FolderAnswers::Need::Documents);
        EXPECT_EQ(answers(), kernel) << "keeping the documents";
    }
    {
        // The outer scope counts first. The inner scope, which needs documents, must still match
        // the kernel, though the answers already began without documents kept.
        const FolderAnswers::Scope outer;
        EXPECT_EQ(FolderAnswers::VisibleDocumentCount(archief), kernel.front().count);
        const FolderAnswers::Scope inner(FolderAnswers::Need::Documents);
        EXPECT_EQ(answers(), kernel) << "documents asked after the counts";
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, FolderAnswersStateTest,
    ::testing::Values(SessionState{"asRead", [] {}},
                      SessionState{"withHistory", [] { nuvSetHistory(true); }},
                      SessionState{"secondTypeHidden",
                                   [] { nuvChangeDocumentTypeState(nuvGetDocumentType(1)); }},
                      SessionState{"fileNameFilter", [] { nuvSetDocumentFileNameFilter("*o*"); }},
                      SessionState{"foldersWithDocuments", [] { nuvSetFilter(1); }}),
    [](const ::testing::TestParamInfo<SessionState>& info) {
        return std::string(info.param.name);
    });

TEST_F(FolderAnswersTest, ADocumentListTakesAtMostTheRowsAskedFor) {
    const FolderAnswers::Scope scope(FolderAnswers::Need::Documents);
    document* rows[1] = {};
    // With room for one row only one of archief's two documents is given, the kernel's first.
    EXPECT_EQ(FolderAnswers::Documents(archief, rows, 1), 1);
    EXPECT_EQ(rows[0], nuvGetDocumentInSubIndex(archief, 0));
    EXPECT_EQ(FolderAnswers::Documents(leeg, rows, 1), 0);
}

// The answers live as long as the outermost scope: a change made after it sees the kernel anew.
TEST_F(FolderAnswersTest, AnswersEndWithTheOutermostScope) {
    {
        const FolderAnswers::Scope outer(FolderAnswers::Need::Documents);
        {
            // Ending this inner scope ends no answers; the outer scope still holds them.
            const FolderAnswers::Scope inner;
            EXPECT_EQ(FolderAnswers::VisibleDocumentCount(leeg), 0);
        }
        EXPECT_EQ(FolderAnswers::VisibleDocumentCount(leeg), 0);
    }
    // Made after the outer scope ends; a fresh scope must see the new document and child of leeg.
    document* added = Doc("nieuw", "pdf", leeg);
    base_index* child = Folder("Kind", leeg);
    const FolderAnswers::Scope next(FolderAnswers::Need::Documents);
    EXPECT_EQ(FolderAnswers::VisibleDocumentCount(leeg), 1);
    EXPECT_EQ(FolderAnswers::ChildAt(leeg, 0), child);
    document* rows[2] = {};
    ASSERT_EQ(FolderAnswers::Documents(leeg, rows, 2), 1);
    EXPECT_EQ(rows[0], added);
}

}  // namespace
