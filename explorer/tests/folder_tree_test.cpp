/*
 * Tests the folder tree pane against the project core. A fixture builds a small folder hierarchy
 * with the nuv* calls. Each test drives the pane through its messages or through real Qt input on
 * its tree widget: choosing items, opening and committing label editors, clicks, F2 and Delete. It
 * then checks the labels, images, messages sent to other panes, the core's folder lists and
 * whether the store file was written. Answers to message boxes are queued with
 * prompts.AnswerMessage before the step that shows them. Show must run before most interactions so
 * that the tree has items.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "framework/text_codec.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/document_list/document_list_selection.h"
#include "panes/folder_tree/folder_images.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/file_system.h"
#include "project_files.h"

namespace {

// Archief (two children, the first with one of its own) and Dossiers as roots of the base
// index; Zaken as a root of the first sub-index type.
class FolderTreeTest : public EmptyProjectFrameTest {
protected:
    // The base fixture must set up first. Children are inserted in order, so Brieven comes before
    // Nota under Archief; the move and insert tests rely on that order.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EmptyProjectFrameTest::SetUp());
        archief = nuvInsertBaseIndex("Archief", nullptr);
        dossiers = nuvInsertBaseIndex("Dossiers", nullptr);
        brieven = nuvInsertBaseIndex("Brieven", archief);
        nota = nuvInsertBaseIndex("Nota", archief);
        oud = nuvInsertBaseIndex("Oud", brieven);
        zaken = nuvInsertSubIndex("Zaken", nullptr, nuvGetSubIndexType(0));
    }

    // The role globals take 1 for yes and 2 for no, so SetRole(true, false) sets userRole 1 and
    // superAdministrator 2. Renaming, deleting and inserting tests call this before they act.
    static void SetRole(bool administrator, bool super) {
        userRole = administrator ? 1 : 2;
        superAdministrator = super ? 1 : 2;
    }

    // The type index picks a document type from the core. Tests pass 1 when they later switch that
    // type off with nuvChangeDocumentTypeState. The folder is cast to base_index*, so documents
    // only go into base-index folders here.
    static document* AddDocument(void* baseFolder, int type = 0) {
        document* doc = nuvInsertDocument(nuvGetDocumentType(type));
        nuvSetDocumentBaseIndex(doc, static_cast<base_index*>(baseFolder));
        return doc;
    }

    // The project open's renewal of the tree.
    void Show() {
        // Dropping the messages recorded during the renewal means a later TakeSent in a test
        // returns only what the step under test sent.
        pFolderTree->SendMessage(ID_UPDATE_CONTENT);
        TakeSent();
    }

    QTreeWidget* Tree() const { return pFolderTree->GetTreeCtrl(); }

    // QTreeWidgetItemIterator visits every item, including children of collapsed items, in
    // depth-first order. The result is null when the folder has no item, for example when a filter
    // hides it or another index level is shown.
    QTreeWidgetItem* Item(void* folder) const {
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
            if (CLeftView::ItemFolder(*it) == folder) return *it;
        }
        return nullptr;
    }

    // Every label in tree order, indented by two blanks per level.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
            int depth = 0;
            // Depth is the number of ancestors: Oud has Brieven and Archief above it, so it gets
            // depth 2 and the label "    Oud".
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
            labels.push_back(std::string(2 * depth, ' ') + fw::ToAnsi((*it)->text(0)));
        }
        return labels;
    }

    // The assertion ends only this helper when the item is missing. Setting the current item runs
    // the pane's folder-choice handling, and TakeSent drops the messages that handling sent.
    void Choose(void* folder) {
        QTreeWidgetItem* item = Item(folder);
        ASSERT_NE(item, nullptr);
        Tree()->setCurrentItem(item);
        TakeSent();
    }

    // The label editor that is open, or null.
    QLineEdit* ShownEditor() const {
        // Editors closed before wait hidden for the event loop to delete them.
        QLineEdit* editor = nullptr;
        // When several line edits are visible, the last one found is returned.
        for (QLineEdit* line : Tree()->findChildren<QLineEdit*>()) {
            if (!line->isHidden()) editor = line;
        }
        return editor;
    }

    // Types the text into the label editor of the folder's item and presses Enter.
    void EditLabel(void* folder, const std::string& text) {
        QTreeWidgetItem* item = Item(folder);
        ASSERT_NE(item, nullptr);
        // editItem opens the delegate's editor directly, without a click or F2. The role tests
        // rely on an editor opening here for every role and check only whether the name changes.
        Tree()->editItem(item);
        QLineEdit* editor = ShownEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(fw::FromAnsi(text));
        QTest::keyClick(editor, Qt::Key_Return);
        // The processEvents call must come before the hidden check; without it the commit has not
        // yet run.
        QApplication::processEvents();  // the delegate commits from the event loop
        EXPECT_TRUE(editor->isHidden());
    }

    // A click on the folder's label where the pane shows it, and the time for a double click
    // gone by.
    void Click(void* folder) {
        // Intersecting with the viewport keeps the click on the visible part of a row that is
        // partly scrolled out.
        const QRect shown = Tree()->visualItemRect(Item(folder)) & Tree()->viewport()->rect();
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
        // Waiting out the double-click interval makes a following Click on the same item count as
        // a second single click, which LabelEditTest uses to open the editor.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }

    void PressDelete() {
        // The key goes to the tree widget itself, so the pane's own key handling decides what
        // Delete does.
        Press(Tree(), Qt::Key_Delete);
    }

    bool Linked(void* folder) const {
        // The walk follows prev pointers from nuvGetFirstBaseIndex, so only base-index folders can
        // be found. A deleted folder is unlinked from this list and gives false.
        for (base_index* f = nuvGetFirstBaseIndex(); f; f = f->prev) {
            if (f == folder) return true;
        }
        return false;
    }

    // Whether the messages of expected were sent in this order, others between them allowed.
    static bool SentInOrder(const std::vector<Sent>& sent, const std::vector<Sent>& expected) {
        // Each expected message is searched for after the previous match. For sent A, X, B and
        // expected A, B: A matches at 0, B is then found at 2, so the result is true. For expected
        // B, A nothing after B matches A, so the result is false.
        auto next = sent.begin();
        for (const auto& message : expected) {
            next = std::find(next, sent.end(), message);
            if (next == sent.end()) return false;
            ++next;
        }
        return true;
    }

    // Tests delete this file before an action and check with Exists or StoreText whether the
    // action wrote it.
    std::string StoreText() const { return Read("sys\\12.xml"); }

    // Set in SetUp. The folders live in the core; the fixture only keeps pointers to them.
    base_index* archief = nullptr;
    base_index* dossiers = nullptr;
    base_index* brieven = nullptr;
    base_index* nota = nullptr;
    base_index* oud = nullptr;
    sub_index* zaken = nullptr;
};

// ---- Filling and labels ----

TEST_F(FolderTreeTest, LabelsCountTheDocumentsTheListWouldShow) {
    // Dossiers gets three documents, Brieven one of type 1, and Nota an old version plus its newer
    // one.
    for (int i = 0; i < 3; ++i) AddDocument(dossiers);
    AddDocument(brieven, 1);
    document* old = AddDocument(nota);
    old->newer = AddDocument(nota);  // a superseded version is not shown while history is off
    Show();
    // Counts are per folder and are not summed upward: Archief and Oud hold no document directly,
    // so they show no count.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Archief", "  Brieven (1)", "    Oud",
                                                  "  Nota (1)", "Dossiers (3)"}));

    // Switching type 1 off removes Brieven's count. With history on, both Nota versions count,
    // giving Nota (2). ID_UPDATE_FOLDERS renews the labels without a full renewal.
    nuvChangeDocumentTypeState(nuvGetDocumentType(1));
    nuvSetHistory(true);
    pFolderTree->SendMessage(ID_UPDATE_FOLDERS);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Archief", "  Brieven", "    Oud",
                                                  "  Nota (2)", "Dossiers (3)"}));
}

TEST_F(FolderTreeTest, ShowsTheLevelItIsAskedFor) {
    Show();
    EXPECT_EQ(currentIndexType, 0);
    // The wParam picks the index level: 1 shows the first sub-index type with its root Zaken, and
    // 2 shows a level with no folders.
    pFolderTree->SendMessage(ID_MENU_INDICES, 1);
    EXPECT_EQ(currentIndexType, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Zaken"}));
    pFolderTree->SendMessage(ID_MENU_INDICES, 2);
    EXPECT_TRUE(Labels().empty());
    // ID_REFRESH_CONTENT keeps the level shown, while ID_UPDATE_CONTENT goes back to level 0 with
    // its five base folders.
    pFolderTree->SendMessage(ID_REFRESH_CONTENT);
    EXPECT_EQ(currentIndexType, 2);
    pFolderTree->SendMessage(ID_UPDATE_CONTENT);
    EXPECT_EQ(currentIndexType, 0);
    EXPECT_EQ(Labels().size(), 5u);
}

TEST_F(FolderTreeTest, ExpandAndCollapseReachEveryFolder) {
    Show();
    // Collects the expanded state of every item in tree order; level 0 has five items, Oud
    // included at depth 2.
    auto expanded = [this] {
        std::vector<bool> states;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) states.push_back((*it)->isExpanded());
        return states;
    };
    EXPECT_EQ(expanded(), std::vector<bool>(5, false));
    pFolderTree->SendMessage(ID_EXPAND_ALL);
    EXPECT_EQ(expanded(), std::vector<bool>(5, true));
    pFolderTree->SendMessage(ID_COLLAPSE_ALL);
    EXPECT_EQ(expanded(), std::vector<bool>(5, false));
}

TEST_F(FolderTreeTest, GreenFoldersAreExactlyThoseWithDocuments) {
    // Only Brieven and Dossiers hold a document directly. Archief, which is above Brieven, and
    // Oud, which is below it, must stay plain.
    AddDocument(brieven);
    AddDocument(dossiers);
    greenFolders = true;
    Show();
    for (void* folder : std::vector<void*>{archief, brieven, oud, nota, dossiers}) {
        const bool green = folder == brieven || folder == dossiers;
        // The check covers both images, the one shown normally and the one shown while the item is
        // selected.
        EXPECT_EQ(CLeftView::ItemImage(Item(folder)),
                  green ? FolderImages::ClosedGreen : FolderImages::Closed);
        EXPECT_EQ(CLeftView::ItemSelectedImage(Item(folder)),
                  green ? FolderImages::OpenGreen : FolderImages::Open);
    }
}

TEST_F(FolderTreeTest, APinnedSelectionMarksItsFoldersRed) {
    // The same document lies in Oud and in the sub-index folder Zaken, so the red mark can be
    // checked on both levels.
    document* doc = AddDocument(oud);
    nuvSetDocumentSubIndex(doc, zaken);
    Show();
    selectedDocuments[0] = doc;
    selectedDocuments[1] = nullptr;
    pFolderTree->SendMessage(ID_SHOW_SELECTED_IN_TREE);
    // Without pinSelection the selection marks nothing red.
    EXPECT_EQ(CLeftView::ItemImage(Item(oud)), FolderImages::Closed);  // not pinned
    pinSelection = true;
    pFolderTree->SendMessage(ID_SHOW_SELECTED_IN_TREE);
    EXPECT_EQ(CLeftView::ItemImage(Item(oud)), FolderImages::ClosedRed);
    EXPECT_EQ(CLeftView::ItemSelectedImage(Item(oud)), FolderImages::OpenRed);
    // Only the folder that holds the document turns red; its parent Brieven stays plain.
    EXPECT_EQ(CLeftView::ItemImage(Item(brieven)), FolderImages::Closed);
    pFolderTree->SendMessage(ID_MENU_INDICES, 1);
    // After switching to level 1, the rebuilt tree marks Zaken from the same selection.
    EXPECT_EQ(CLeftView::ItemImage(Item(zaken)), FolderImages::ClosedRed);
}

// Every change of an item costs the control a look at its row, so the renewal of the marks,
// which runs on every folder choice and selection change, changes only what differs.
TEST_F(FolderTreeTest, RenewingTheMarksChangesOnlyTheItemsThatDiffer) {
    document* doc = AddDocument(oud);
    Show();
    pFolderTree->SendMessage(ID_EXPAND_ALL);
    std::set<std::string> changed;
    // Records the label of each row the model reports as changed, so the set names exactly the
    // items that were touched.
    QObject::connect(Tree()->model(), &QAbstractItemModel::dataChanged, Tree(),
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         for (int row = from.row(); row <= to.row(); ++row) {
                             changed.insert(fw::ToAnsi(from.siblingAtRow(row).data().toString()));
                         }
                     });
    pFolderTree->SendMessage(ID_SHOW_SELECTED_IN_TREE);
    // A renewal with nothing different must leave every item as it was.
    EXPECT_TRUE(changed.empty());

    pinSelection = true;
    selectedDocuments[0] = doc;
    selectedDocuments[1] = nullptr;
    // Adding a document to Nota after Show makes its count stale, so this renewal must pick up
    // counts as well as colours.
    AddDocument(nota);
    pFolderTree->SendMessage(ID_SHOW_SELECTED_IN_TREE);
    // Oud turns red; Nota gets its count.
    EXPECT_EQ(changed, (std::set<std::string>{"Nota (1)", "Oud (1)"}));
    // The renewal must not leave painting switched off when it finishes.
    EXPECT_TRUE(Tree()->updatesEnabled());
}

// ---- Choosing a folder ----

TEST_F(FolderTreeTest, ChoosingAFolderMakesItCurrentAndTellsTheOtherPanes) {
    document* doc = AddDocument(brieven);
    Show();
    pinSelection = true;
    selectedDocuments[0] = doc;
    selectedDocuments[1] = nullptr;
    // saveFocus 2 before the choice and 1 after it shows that choosing a folder resets the kept
    // focus.
    saveFocus = 2;
    Tree()->setCurrentItem(Item(brieven));
    // The tree marks itself first. The document list then gets the folder pointer as wParam, and
    // the metadata panel follows; other messages may come between them.
    EXPECT_TRUE(SentInOrder(TakeSent(), {{pFolderTree, ID_SHOW_SELECTED_IN_TREE, 0},
                                         {pDocumentList, ID_UPDATE_CONTENT, reinterpret_cast<WPARAM>(brieven)},
                                         {pMetadataPanel, ID_UPDATE_CONTENT, 0}}));
    EXPECT_EQ(currentTreeItem, Item(brieven));
    EXPECT_EQ(currentFolder, static_cast<void*>(brieven));
    EXPECT_EQ(saveFocus, 1);
    // A pinned selection stays, and its folder is red.
    EXPECT_EQ(selectedDocuments[0], doc);
    EXPECT_EQ(CLeftView::ItemImage(Item(brieven)), FolderImages::ClosedRed);

    // Without the pin, choosing a folder empties the selection, so no folder is red.
    pinSelection = false;
    Tree()->setCurrentItem(Item(nota));
    EXPECT_EQ(selectedDocuments[0], nullptr);
    // With the selection emptied, the metadata panel shows no columns.
    EXPECT_EQ(pMetadataPanel->GetListCtrl()->columnCount(), 0);
    // Pinning again and renewing the marks shows Brieven is no longer red, because the selection
    // is now empty.
    pinSelection = true;
    pFolderTree->SendMessage(ID_SHOW_SELECTED_IN_TREE);
    EXPECT_EQ(CLeftView::ItemImage(Item(brieven)), FolderImages::Closed);
    EXPECT_EQ(currentFolder, static_cast<void*>(nota));
}

TEST_F(FolderTreeTest, RenewingTheContentForgetsTheChosenItem) {
    Show();
    // Each message is tested from a chosen item, so Choose runs again before each one.
    for (UINT message : {ID_UPDATE_CONTENT, ID_REFRESH_CONTENT, ID_MENU_INDICES}) {
        SCOPED_TRACE(message);
        Choose(nota);
        ASSERT_NE(currentTreeItem, nullptr);
        pFolderTree->SendMessage(message);
        EXPECT_EQ(currentTreeItem, nullptr);
    }
}

// ---- Renaming ----

struct RenameCase {
    // The text put into the editor before Enter is pressed.
    const char* typed;
    const char* name;  // the folder's name afterwards
    bool refused;      // the forbidden-character message is shown
    bool written;      // the store is written
};

// gtest prints the parameter this way in failure output: the typed text in quotes.
void PrintTo(const RenameCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class RenameTest : public FolderTreeTest, public ::testing::WithParamInterface<RenameCase> {};

// Twelve documents give the label " (12)", so some cases can type text that looks like the count.
TEST_P(RenameTest, TheNewNameIsTakenAsTheRulesSay) {
    const RenameCase& c = GetParam();
    SetRole(true, true);
    for (int i = 0; i < 12; ++i) AddDocument(archief);
    Show();
    // Deleting the store file first lets Exists show whether this edit wrote it.
    platform::DeleteFile(Path("sys\\12.xml"));
    // The OK answer is queued only where the forbidden-character message is expected, so in other
    // cases no message box is answered.
    if (c.refused) prompts.AnswerMessage(IDOK);
    EditLabel(archief, c.typed);
    EXPECT_STREQ(nuvGetIndexListName(archief), c.name);
    // The label always rebuilds as the name plus the count, whether the edit was taken or refused.
    EXPECT_EQ(fw::ToAnsi(Item(archief)->text(0)), std::string(c.name) + " (12)");
    if (c.refused) {
        ASSERT_EQ(prompts.Shown().size(), 1u);
        EXPECT_EQ(prompts.Shown()[0].text,
                  "De foldernaam bevat ongeldige karakters. De volgende karakters zijn niet "
                  "toegestaan: \\/:*?\"<>|");
        EXPECT_EQ(prompts.Shown()[0].caption, "Ongeldige foldernaam");
        EXPECT_EQ(prompts.Shown()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    } else {
        EXPECT_TRUE(prompts.Shown().empty());
    }
    ASSERT_EQ(Exists("sys\\12.xml"), c.written);
    // The store text must then hold the new name as it was typed.
    if (c.written && *c.name) {
        EXPECT_NE(StoreText().find("<name>" + std::string(c.name) + "</name>"), std::string::npos);
    }
}

// Typing the unchanged name writes nothing. A name with any of \/:*?"<>| is refused and the old
// name stays. Spaces and brackets are kept exactly as typed.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameTest,
    ::testing::Values(
        // The editor holds the name alone, so a count typed in is part of the new name.
        RenameCase{"Archief (12)", "Archief (12)", false, true},
        RenameCase{"Archief", "Archief", false, false},
        RenameCase{"Stukken   (12)", "Stukken   (12)", false, true},
        RenameCase{"Archief 2013", "Archief 2013", false, true},
        RenameCase{"Archief (2013-2014)", "Archief (2013-2014)", false, true},
        RenameCase{"Archief (oud)", "Archief (oud)", false, true},
        RenameCase{"(12)", "(12)", false, true}, RenameCase{"a<b>", "Archief", true, false},
        RenameCase{"Archief: oud", "Archief", true, false},
        RenameCase{"a\\b", "Archief", true, false}, RenameCase{"a/b", "Archief", true, false},
        RenameCase{"a*b", "Archief", true, false}, RenameCase{"a?b", "Archief", true, false},
        RenameCase{"a\"b", "Archief", true, false}, RenameCase{"a|b", "Archief", true, false}));

// Plain users and administrators who are not super administrators both get an editor, but the
// commit leaves the name and the label unchanged.
TEST_F(FolderTreeTest, OnlyASuperAdministratorRenames) {
    Show();
    for (bool administrator : {false, true}) {
        SCOPED_TRACE(administrator);
        SetRole(administrator, false);
        EditLabel(nota, "Notities");
        EXPECT_STREQ(nuvGetIndexListName(nota), "Nota");
        EXPECT_EQ(Item(nota)->text(0), "Nota");
    }
    SetRole(true, true);
    // An empty name is dropped without any message. Nota holds no documents, so its label has no
    // count.
    EditLabel(nota, "");
    EXPECT_STREQ(nuvGetIndexListName(nota), "Nota");
    EXPECT_EQ(Item(nota)->text(0), "Nota");
    EXPECT_TRUE(prompts.Shown().empty());
}

// ID_MENU_INDICES fills the tree with level 1, so no Show is needed, and the rename reaches the
// sub_index.
TEST_F(FolderTreeTest, RenamingASubIndexFolder) {
    SetRole(true, true);
    pFolderTree->SendMessage(ID_MENU_INDICES, 1);
    EditLabel(zaken, "Lopende zaken");
    EXPECT_STREQ(nuvGetIndexListName(zaken), "Lopende zaken");
}

// How the user opens a label for editing.
enum class WayIn { SecondClick, F2 };

// name labels the case in test names; folderName is set on Archief before editing; documents sets
// the count shown; nameAfter is the expected name; written tells whether the store must be
// written.
struct LabelEditCase {
    const char* name;
    const char* folderName;
    int documents;
    std::function<void(QLineEdit*)> edit;  // the keys the user presses in the editor
    const char* nameAfter;
    bool written;
};

// Matches the spelling used in the generated test names.
void PrintTo(WayIn way, std::ostream* out) {
    *out << (way == WayIn::F2 ? "F2" : "secondClick");
}
void PrintTo(const LabelEditCase& c, std::ostream* out) {
    *out << c.name;
}

class LabelEditTest : public FolderTreeTest,
                      public ::testing::WithParamInterface<std::tuple<WayIn, LabelEditCase>> {
protected:
    // Opens the editor of the folder's item as the user does: a second click on the chosen
    // folder, which opens it once no double click can follow, or F2.
    QLineEdit* OpenEditor(void* folder, WayIn way) {
        // The first Click only chooses the item; a second one opens the editor once the
        // double-click interval has passed.
        Click(folder);  // chooses it
        if (way == WayIn::F2) {
            Press(Tree(), Qt::Key_F2);
        } else {
            Click(folder);
        }
        // Null when neither way opened an editor, which the test asserts against.
        return ShownEditor();
    }
};

// The keys pressed in the editor.
void TypeAtTheEnd(QLineEdit* editor) {
    // The item view opens the line edit with all of its text selected. End clears the selection,
    // so the typed text is appended instead of replacing the name.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " x");
    QTest::keyClick(editor, Qt::Key_Return);
}

void TypeAtTheStart(QLineEdit* editor) {
    // Home likewise clears the selection, so "Oude " goes in front of the name.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClicks(editor, "Oude ");
    QTest::keyClick(editor, Qt::Key_Return);
}

// Escape closes the editor without a commit, so "Anders" must never reach the name.
void TypeAndCancel(QLineEdit* editor) {
    QTest::keyClicks(editor, "Anders");
    QTest::keyClick(editor, Qt::Key_Escape);
}

// Commits the text exactly as the editor opened it.
void PressEnter(QLineEdit* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
}

// The editor holds the folder's name alone, whichever way it opened: what the user types goes
// into the name, a name that ends in a bracketed number keeps it, an edit that leaves the name
// (in its own bytes) or is cancelled writes nothing, and the count is only ever shown.
TEST_P(LabelEditTest, TheEditorHoldsTheNameAlone) {
    const auto& [way, c] = GetParam();
    SetRole(true, true);
    nuvSetBaseIndexName(archief, c.folderName);
    for (int i = 0; i < c.documents; ++i) AddDocument(archief);
    Show();
    // Clicks and keys need the frame to be the active window; otherwise the tree lacks focus and
    // F2 or the second click opens nothing.
    pMainFrame->ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Tree()->window()));
    platform::DeleteFile(Path("sys\\12.xml"));
    QLineEdit* editor = OpenEditor(archief, way);
    ASSERT_NE(editor, nullptr);
    // The editor shows the name without the " (n)" count.
    EXPECT_EQ(editor->text(), fw::FromAnsi(c.folderName));
    c.edit(editor);
    QApplication::processEvents();  // the delegate commits from the event loop
    EXPECT_EQ(ShownEditor(), nullptr);
    EXPECT_EQ(std::string(nuvGetIndexListName(archief)), c.nameAfter);
    // With 2 documents this gives " (2)"; with 0 it gives an empty string, matching a label with
    // no count.
    const std::string count = c.documents ? " (" + std::to_string(c.documents) + ")" : "";
    EXPECT_EQ(Item(archief)->text(0), fw::FromAnsi(c.nameAfter + count));
    // Only an edit that changes the name writes the store.
    EXPECT_EQ(Exists("sys\\12.xml"), c.written);
    if (c.written) {
        EXPECT_NE(StoreText().find("<name>" + std::string(c.nameAfter) + "</name>"),
                  std::string::npos);
    }
}

// Combine crosses both ways of opening with six edits, giving 12 tests.
INSTANTIATE_TEST_SUITE_P(
    Edits, LabelEditTest,
    ::testing::Combine(::testing::Values(WayIn::SecondClick, WayIn::F2),
                       ::testing::Values(LabelEditCase{"typedAtTheEnd", "Raadsvergaderingen", 2,
                                                       TypeAtTheEnd, "Raadsvergaderingen x", true},
                                         LabelEditCase{"typedAtTheStart", "Raadsvergaderingen", 2,
                                                       TypeAtTheStart, "Oude Raadsvergaderingen",
                                                       true},
                                         LabelEditCase{"cancelled", "Raadsvergaderingen", 2,
                                                       TypeAndCancel, "Raadsvergaderingen", false},
                                         LabelEditCase{"bracketedNumberLeft", "Vergadering (3)", 0,
                                                       PressEnter, "Vergadering (3)", false},
                                         LabelEditCase{"bracketedNumberAndCount", "Vergadering (3)",
                                                       2, TypeAtTheEnd, "Vergadering (3) x", true},
                                         LabelEditCase{"windowsBytesLeft", "Caf\xE9", 1, PressEnter,
                                                       "Caf\xE9", false})),
    [](const ::testing::TestParamInfo<std::tuple<WayIn, LabelEditCase>>& info) {
        // Builds names such as "F2_cancelled" from the way of opening and the case name.
        const char* way = std::get<0>(info.param) == WayIn::F2 ? "F2" : "secondClick";
        return std::string(way) + "_" + std::get<1>(info.param).name;
    });

// ---- Deleting ----

constexpr char kDocumentsHere[] =
    "Kan directory niet verijderen omdat er nog documenten in deze directory aanwezig zijn.";
constexpr char kHiddenDocumentsHere[] =
    "Kan directory niet verijderen omdat er nog documenten in deze directory aanwezig zijn,\n deze "
    "documenten worden niet getoond maar moeten wel verwijderd worden alvorens de directory "
    "verwijderd kan worden.";
constexpr char kDocumentsBelow[] =
    "Kan deze directory niet verijderen omdat er nog documenten in een subdirectory aanwezig zijn.";
constexpr char kHiddenDocumentsBelow[] =
    "Kan directory niet verijderen omdat er nog documenten in een subdirectory aanwezig zijn,\n "
    "deze documenten worden niet getoond maar moeten wel verwijderd worden alvorens de directory "
    "verwijderd kan worden.";

// The ways a document is kept out of view while it still refers to its folder.
enum class Hidden { No, TypeOff, Superseded, FileNameFilter, FolderFilter, SlotFilter };

// Where the document lies: in Nota, which is deleted; in Brieven, below Archief, which is
// deleted; in the root Dossiers, which is deleted.
enum class Where { Folder, SubFolder, Root };

// message is the only text expected from the delete attempt.
struct RefusedDeleteCase {
    const char* name;
    Where where;
    Hidden hidden;
    const char* message;
};

void PrintTo(const RefusedDeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedDeleteTest : public FolderTreeTest,
                          public ::testing::WithParamInterface<RefusedDeleteCase> {};

TEST_P(RefusedDeleteTest, AFolderThatDocumentsReferToStays) {
    const RefusedDeleteCase& c = GetParam();
    SetRole(true, true);
    // For SubFolder the document goes into Brieven, but Archief above it is the folder chosen for
    // deletion.
    const bool inChild = c.where == Where::SubFolder;
    void* folder = inChild ? static_cast<void*>(brieven)
                   : c.where == Where::Root ? static_cast<void*>(dossiers)
                                            : static_cast<void*>(nota);
    // Type 1 is used so that the TypeOff case can hide the document by switching that type off.
    document* doc = AddDocument(folder, 1);
    switch (c.hidden) {
    case Hidden::No:
        break;
    case Hidden::TypeOff:
        nuvChangeDocumentTypeState(nuvGetDocumentType(1));
        break;
    case Hidden::Superseded:
        // The newer version goes into Dossiers, so the version left in the folder is the
        // superseded one.
        doc->newer = AddDocument(dossiers);
        break;
    case Hidden::FileNameFilter:
        // The file name does not match the filter text, so the list would not show the document.
        nuvSetDocumentFileName(doc, "brief");
        nuvSetDocumentFileNameFilter("nota");
        break;
    case Hidden::FolderFilter:
        // Brieven holds no visible document, so the filter hides it below Archief.
        nuvChangeDocumentTypeState(nuvGetDocumentType(1));
        AddDocument(nota);
        nuvSetFilter(1);
        break;
    case Hidden::SlotFilter:
        // The folder filter for slots also hides every document with a file name.
        nuvSetDocumentFileName(doc, "brief");
        nuvSetFilter(2);
        break;
    }
    Show();
    // The filter hides Brieven entirely here, so the delete check must find documents in folders
    // that have no item in the tree.
    if (c.hidden == Hidden::FolderFilter || c.hidden == Hidden::SlotFilter) {
        ASSERT_EQ(Item(brieven), nullptr);
    }
    Choose(inChild ? static_cast<void*>(archief) : folder);
    // Queuing OK covers a confirmation. The expected single message proves that only the refusal
    // appeared.
    prompts.AnswerMessage(IDOK);
    PressDelete();
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{c.message});
    // Neither the chosen folder nor the folder holding the document was unlinked.
    EXPECT_TRUE(Linked(archief));
    EXPECT_TRUE(Linked(folder));
    // The checks leave the folder filter as it was.
    if (c.hidden == Hidden::FolderFilter) {
        // Archief keeps the number of children it had under the filter before the delete attempt.
        EXPECT_EQ(nuvGetIndexListNoChildren(archief), 1);
    }
    if (c.hidden == Hidden::SlotFilter) {
        EXPECT_EQ(nuvGetIndexListNoChildren(archief), 0);
    }
}

// Root appears only with the slot filter; every other hiding kind is tried both in the folder and
// in a subfolder.
INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDeleteTest,
    ::testing::Values(
        RefusedDeleteCase{"visibleInFolder", Where::Folder, Hidden::No, kDocumentsHere},
        RefusedDeleteCase{"typeOffInFolder", Where::Folder, Hidden::TypeOff, kHiddenDocumentsHere},
        RefusedDeleteCase{"supersededInFolder", Where::Folder, Hidden::Superseded,
                          kHiddenDocumentsHere},
        RefusedDeleteCase{"filteredInFolder", Where::Folder, Hidden::FileNameFilter,
                          kHiddenDocumentsHere},
        RefusedDeleteCase{"hiddenBySlotFilterInRoot", Where::Root, Hidden::SlotFilter,
                          kHiddenDocumentsHere},
        RefusedDeleteCase{"visibleInSubFolder", Where::SubFolder, Hidden::No, kDocumentsBelow},
        RefusedDeleteCase{"typeOffInSubFolder", Where::SubFolder, Hidden::TypeOff,
                          kHiddenDocumentsBelow},
        RefusedDeleteCase{"supersededInSubFolder", Where::SubFolder, Hidden::Superseded,
                          kHiddenDocumentsBelow},
        RefusedDeleteCase{"subFolderHiddenByFolderFilter", Where::SubFolder, Hidden::FolderFilter,
                          kHiddenDocumentsBelow},
        RefusedDeleteCase{"subFolderHiddenBySlotFilter", Where::SubFolder, Hidden::SlotFilter,
                          kHiddenDocumentsBelow}),
    [](const ::testing::TestParamInfo<RefusedDeleteCase>& info) { return info.param.name; });

TEST_F(FolderTreeTest, DeletingAnEmptyFolderAsksFirst) {
    SetRole(true, true);
    Show();
    // The store text is kept from before the delete so it can be compared afterwards.
    const std::string store = StoreText();
    Choose(nota);
    // Cancelling the confirmation must leave Nota linked.
    prompts.AnswerMessage(IDCANCEL);
    PressDelete();
    EXPECT_TRUE(Linked(nota));
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "Weet u zeker dat u de geselecteerde directory wilt verwijderen?");
    EXPECT_EQ(prompts.Shown()[0].caption, "Waarschuwing verwijderen directory");
    // Only the button bits are compared; the icon bits of the type are ignored.
    EXPECT_EQ(prompts.Shown()[0].type & MB_TYPEMASK, MB_OKCANCEL);

    prompts.AnswerMessage(IDOK);
    PressDelete();
    // The tree loses Nota, no item stays current, and Archief is left expanded.
    EXPECT_FALSE(Linked(nota));
    EXPECT_EQ(currentTreeItem, nullptr);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Archief", "  Brieven", "    Oud", "Dossiers"}));
    EXPECT_TRUE(Item(archief)->isExpanded());
    EXPECT_EQ(StoreText(), store);  // the store is written when the program closes
}

TEST_F(FolderTreeTest, DeletingAFolderWithEmptySubFoldersTakesThemAlong) {
    SetRole(true, true);
    Show();
    Choose(archief);
    prompts.AnswerMessage(IDOK);
    PressDelete();
    // With subfolders the confirmation uses the plural wording, and one OK removes the whole
    // branch.
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{
                                          "Weet u zeker dat u de geselecteerde directories wilt verwijderen?"});
    for (void* folder : std::vector<void*>{archief, brieven, nota, oud}) EXPECT_FALSE(Linked(folder));
    EXPECT_TRUE(Linked(dossiers));
    EXPECT_EQ(Labels(), std::vector<std::string>{"Dossiers"});
}

TEST_F(FolderTreeTest, OnlyASuperAdministratorDeletes) {
    Show();
    Choose(nota);
    // Without any role Delete shows nothing at all.
    SetRole(false, false);
    PressDelete();
    EXPECT_TRUE(prompts.Shown().empty());
    // An administrator who is not a super administrator gets a rights message, and the folder
    // stays.
    SetRole(true, false);
    prompts.AnswerMessage(IDOK);
    PressDelete();
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{
                                          "U heeft onvoldoende rechten als BEHEERDER om een directory te verwijderen."});
    EXPECT_TRUE(Linked(nota));
}

// ---- Inserting ----

TEST_F(FolderTreeTest, InsertingAFolderBesideTheChosenOneOrAtTheRoot) {
    SetRole(true, true);
    Show();
    // The two roots from SetUp, Archief and Dossiers.
    const int roots = nuvGetBaseIndexListNoRootElements();
    platform::DeleteFile(Path("sys\\12.xml"));
    // Nothing chosen: a new root at the end, chosen at once, and the store written.
    pFolderTree->SendMessage(ID_INSERT_FOLDER);
    EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), roots + 1);
    // The new root sits at index roots, the end of the list, and its item is the top-level item at
    // the same index.
    auto* made = static_cast<base_index*>(nuvGetBaseIndexListRootElement(roots));
    EXPECT_STREQ(nuvGetIndexListName(made), "new folder");
    EXPECT_EQ(Tree()->topLevelItem(roots), Item(made));
    EXPECT_EQ(currentTreeItem, Item(made));
    EXPECT_EQ(currentFolder, static_cast<void*>(made));
    EXPECT_NE(StoreText().find("<name>new folder</name>"), std::string::npos);

    // A root chosen: again a root.
    pFolderTree->SendMessage(ID_INSERT_FOLDER);
    EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), roots + 2);

    // A sub folder chosen: a sibling of it.
    Choose(brieven);
    // The sibling is appended as the last child of Archief, after Nota, at index 2, not right
    // after Brieven.
    pFolderTree->SendMessage(ID_INSERT_FOLDER);
    EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), roots + 2);
    ASSERT_EQ(nuvGetIndexListNoChildren(archief), 3);
    void* sibling = nuvGetIndexListChild(archief, 2);
    EXPECT_EQ(Item(archief)->child(2), Item(sibling));
    EXPECT_EQ(currentTreeItem, Item(sibling));
}

TEST_F(FolderTreeTest, InsertingASubFolder) {
    SetRole(true, true);
    greenFolders = true;
    AddDocument(brieven);
    Show();
    // With no folder chosen, no child is made, and Brieven keeps only Oud.
    pFolderTree->SendMessage(ID_INSERT_SUBFOLDER);  // nothing chosen: nothing made
    EXPECT_EQ(nuvGetIndexListNoChildren(brieven), 1);
    Choose(brieven);
    pFolderTree->SendMessage(ID_INSERT_SUBFOLDER);
    ASSERT_EQ(nuvGetIndexListNoChildren(brieven), 2);
    // The new child follows Oud at index 1; its parent is expanded and the new child becomes
    // current.
    void* made = nuvGetIndexListChild(brieven, 1);
    EXPECT_STREQ(nuvGetIndexListName(made), "new folder");
    EXPECT_EQ(Item(made)->parent(), Item(brieven));
    EXPECT_TRUE(Item(brieven)->isExpanded());
    EXPECT_EQ(currentTreeItem, Item(made));
    // Choosing the new folder renewed every colour: it holds no documents.
    EXPECT_EQ(CLeftView::ItemImage(Item(made)), FolderImages::Closed);
    // Brieven holds a document, so it stays green while the empty new folder is plain.
    EXPECT_EQ(CLeftView::ItemImage(Item(brieven)), FolderImages::ClosedGreen);
}

TEST_F(FolderTreeTest, InsertingIntoASubIndexType) {
    SetRole(true, true);
    pFolderTree->SendMessage(ID_MENU_INDICES, 1);
    // At level 1 the new root joins Zaken under the same sub-index type and becomes current, so
    // the next insert nests below it.
    pFolderTree->SendMessage(ID_INSERT_FOLDER);
    sub_index_type* type = nuvGetSubIndexType(0);
    ASSERT_EQ(nuvGetSubIndexListNoRootElements(type), 2);
    sub_index* made = nuvGetSubIndexListRootElement(type, 1);
    EXPECT_EQ(made->type, type);
    pFolderTree->SendMessage(ID_INSERT_SUBFOLDER);
    ASSERT_EQ(nuvGetIndexListNoChildren(made), 1);
    EXPECT_EQ(static_cast<sub_index*>(nuvGetIndexListChild(made, 0))->type, type);
}

TEST_F(FolderTreeTest, AnAdministratorInsertsNothing) {
    SetRole(true, false);
    Show();
    Choose(brieven);
    platform::DeleteFile(Path("sys\\12.xml"));
    pFolderTree->SendMessage(ID_INSERT_FOLDER);
    pFolderTree->SendMessage(ID_INSERT_SUBFOLDER);
    // The counts equal those from SetUp, and the deleted store stays absent.
    EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), 2);
    EXPECT_EQ(nuvGetIndexListNoChildren(archief), 2);
    EXPECT_EQ(nuvGetIndexListNoChildren(brieven), 1);
    EXPECT_FALSE(Exists("sys\\12.xml"));
}

// ---- Moving ----

TEST_F(FolderTreeTest, MovingTheFirstChildUpMakesItAnewInThePlaceItHad) {
    SetRole(true, true);
    Show();
    Choose(brieven);
    QTreeWidgetItem* before = Item(brieven);
    platform::DeleteFile(Path("sys\\12.xml"));
    // Brieven is already first, so its place stays the same, yet its item is built anew.
    pFolderTree->MoveFolderUp();
    QTreeWidgetItem* after = Item(brieven);
    // The old item pointer is no longer valid afterwards, so tests must look up the item again
    // after a move.
    EXPECT_NE(after, before);
    EXPECT_EQ(Item(archief)->child(0), after);
    EXPECT_EQ(nuvGetIndexListChild(archief, 0), static_cast<void*>(brieven));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Archief", "  Brieven", "    Oud", "  Nota", "Dossiers"}));
    EXPECT_EQ(currentTreeItem, after);
    // The store is written even though the order did not change.
    EXPECT_TRUE(Exists("sys\\12.xml"));  // written even so
}

TEST_F(FolderTreeTest, MovingAFolderExchangesItWithItsNeighbour) {
    SetRole(true, true);
    AddDocument(oud);
    greenFolders = true;
    Show();
    Choose(nota);
    // Moving Nota up swaps it with Brieven in the core and in the tree.
    pFolderTree->MoveFolderUp();
    EXPECT_EQ(nuvGetIndexListChild(archief, 0), static_cast<void*>(nota));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Archief", "  Nota", "  Brieven", "    Oud (1)", "Dossiers"}));
    EXPECT_EQ(currentFolder, static_cast<void*>(nota));

    Choose(brieven);
    // Brieven is now the last child, so moving it down leaves it where it is.
    pFolderTree->MoveFolderDown();  // the last child stays last
    EXPECT_EQ(nuvGetIndexListChild(archief, 1), static_cast<void*>(brieven));
    EXPECT_EQ(Item(archief)->child(1), Item(brieven));
    // Its children came along, with their images.
    EXPECT_EQ(CLeftView::ItemImage(Item(oud)), FolderImages::ClosedGreen);

    Choose(archief);
    // A root swaps with its neighbouring root, and its subtree moves along with it.
    pFolderTree->MoveFolderDown();
    EXPECT_EQ(nuvGetBaseIndexListRootElement(0), dossiers);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Dossiers", "Archief", "  Nota", "  Brieven", "    Oud (1)"}));
}

TEST_F(FolderTreeTest, MovingASubIndexFolder) {
    SetRole(true, true);
    // Later is inserted after SetUp, so it is the second root of the sub-index type, behind Zaken.
    sub_index* later = nuvInsertSubIndex("Later", nullptr, nuvGetSubIndexType(0));
    pFolderTree->SendMessage(ID_MENU_INDICES, 1);
    Choose(later);
    // Moving the second root up makes it first, both in the core's list and in the tree.
    pFolderTree->MoveFolderUp();
    EXPECT_EQ(nuvGetSubIndexListRootElement(nuvGetSubIndexType(0), 0), later);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Later", "Zaken"}));
}

}  // namespace
