// The Delete key of the folder tree and the document list deletes whatever else is held,
// except where the keys are a shortcut of the frame: Shift+Delete is one, whose command
// nothing handles, so it deletes nothing.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <string>
#include <vector>

#include "explorer_fixture.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_state.h"
#include "panes/folder_tree/folder_tree.h"

namespace {

// Fixture with one folder, "Archief", holding one document: that folder is made current in the
// tree and the document is selected in the list, so each pane's Delete key has something to act
// on.
class PaneDeleteKeysTest : public EmptyProjectFrameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EmptyProjectFrameTest::SetUp());
        userRole = 1;
        superAdministrator = 1;
        archief = nuvInsertBaseIndex("Archief", nullptr);
        doc = nuvInsertDocument(nuvGetDocumentType(0));
        nuvSetDocumentBaseIndex(doc, archief);
        // The tree is refreshed so it has an item for the new folder. The loop then finds that
        // item by its folder and makes it current, and the assertion below checks that the list
        // then shows the one document.
        pFolderTree->SendMessage(ID_UPDATE_CONTENT);
        QTreeWidget* tree = pFolderTree->GetTreeCtrl();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (CLeftView::ItemFolder(*it) == archief) tree->setCurrentItem(*it);
        }
        ASSERT_EQ(pDocumentList->ListCtrl().GetItemCount(), 1);
        pDocumentList->ListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        pDocumentList->UpdateSelection();
    }

    // Walks the chain of base indexes from nuvGetFirstBaseIndex through the prev links and answers
    // whether archief is still in it, that is, whether the folder was left undeleted.
    bool FolderLinked() const {
        for (base_index* f = nuvGetFirstBaseIndex(); f; f = f->prev) {
            if (f == archief) return true;
        }
        return false;
    }

    base_index* archief = nullptr;
    document* doc = nullptr;
};

TEST_F(PaneDeleteKeysTest, DeleteAsksWithAnyModifierButTheFramesShiftDelete) {
    struct Pane {
        const char* name;
        QWidget* widget;
        const char* question;  // what the Delete key asks or tells
        // The reply queued for that message. IDOK only dismisses the tree's notice; IDCANCEL makes
        // the list's question delete nothing.
        int answer;
    };
    const Pane panes[] = {
        {"folder tree", pFolderTree->GetTreeCtrl(),
         "Kan directory niet verijderen omdat er nog documenten in deze directory aanwezig zijn.",
         IDOK},
        {"document list", pDocumentList->GetWidget(),
         "Weet u zeker dat u de geselecteerde bestanden uit de NUV wilt verwijderen?", IDCANCEL},
    };
    // Control with Shift is in this list because only plain Shift+Delete is the frame's shortcut;
    // the added Control makes the key delete again.
    const Qt::KeyboardModifiers deleting[] = {Qt::NoModifier, Qt::ControlModifier, Qt::AltModifier,
                                              Qt::ControlModifier | Qt::ShiftModifier};
    // Every message expected so far, across both panes, in order; Shift+Delete must leave it
    // unchanged.
    std::vector<std::string> asked;
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.name);
        Press(pane.widget, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(prompts.MessageTexts(), asked);
        for (Qt::KeyboardModifiers modifiers : deleting) {
            SCOPED_TRACE(static_cast<int>(modifiers));
            prompts.AnswerMessage(pane.answer);
            Press(pane.widget, Qt::Key_Delete, modifiers);
            asked.push_back(pane.question);
            EXPECT_EQ(prompts.MessageTexts(), asked);
        }
    }
    // The tree refuses because the folder still holds a document, and each list deletion is
    // cancelled, so both the folder and its document remain.
    EXPECT_TRUE(FolderLinked());
    EXPECT_EQ(nuvGetNoDocumentsInSubIndex(archief), 1);
}

}  // namespace
