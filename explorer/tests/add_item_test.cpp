// The metadata form: what each mode shows, the folder tree, the element lines, the buttons, and
// what OK, "OK for ALL" and "Annuleren" do to the documents.
#include "dialogs/add_item.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "dialog_input.h"
#include "file_size_limit.h"
#include "form_project.h"
#include "frame/main_frame.h"
#include "framework/combo_box.h"
#include "framework/controls.h"
#include "framework/toolbar.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/file_checksum.h"
#include "operations/adding/same_file_flags.h"
#include "operations/project/project_state.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/text_mode.h"
#include "res/resource.h"

namespace {

using Act = std::function<void(CAddItem& form)>;

// Each test starts the add session in one mode, then shows a CAddItem and drives it through act;
// dialogs holds the queued handlers.
class AddItemTest : public FormTest {
protected:
    // The form for the add session as it stands, with act done to it once it shows.
    int Run(const Act& act) {
        // Queued first because DoModal does not return until the form closes; act runs while it
        // shows and must close it for Run to return.
        Expect(act);
        CAddItem form;
        return form.DoModal();
    }

    // The next form that shows gets act.
    void Expect(const Act& act) {
        // act is captured by value, so the copy lives until the form shows, after Expect has
        // returned.
        dialogs.Then([act](CWnd* dialog) {
            auto* form = dynamic_cast<CAddItem*>(dialog);
            // Another dialog showing first casts to null; the assertion ends the handler there
            // rather than acting on the wrong window.
            ASSERT_NE(form, nullptr);
            act(*form);
        });
    }

    static QWidget* Control(CAddItem& form, UINT id) {
        CWnd* control = form.GetDlgItem(id);
        // Null for an id the form has no control for, so Visible counts a missing control as
        // hidden.
        return control ? control->GetWidget() : nullptr;
    }
    static bool Visible(CAddItem& form, UINT id) {
        QWidget* control = Control(form, id);
        return control && control->isVisible();
    }
    // Unlike Visible, Enabled and Click dereference the widget at once, so they are meant only for
    // ids the form has.
    static bool Enabled(CAddItem& form, UINT id) { return Control(form, id)->isEnabled(); }
    static void Click(CAddItem& form, UINT id) {
        QTest::mouseClick(Control(form, id), Qt::LeftButton);
    }
    // The user's own typing in an edit, in place of its text.
    static void Type(CAddItem& form, UINT id, const QString& text) {
        QLineEdit* line = fw::BoundControl<CEdit>(&form, id)->LineEdit();
        // Selecting all first makes the typed characters replace the old text rather than add to
        // it.
        line->selectAll();
        for (QChar c : text) {
            // Each character goes as a press and release carrying it as text, so non-ASCII letters
            // such as é reach the edit the way typing does, through the edit's own input handling.
            QTest::sendKeyEvent(QTest::Press, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void Choose(CAddItem& form, UINT comboId, const QString& text) {
        QComboBox* combo = fw::BoundControl<CComboBox>(&form, comboId)->ComboBox();
        // findText gives -1 for a text the combo lacks, and Qt's setCurrentIndex(-1) then clears
        // the choice.
        combo->setCurrentIndex(combo->findText(text));
    }
    // The edit of the element line whose label names the field.
    static UINT EditOf(CAddItem& form, const std::string& field) {
        for (int i = 0; i < kFormElementLines; ++i) {
            // Labels of element lines are indented by three spaces, so "onderwerp" matches only
            // the label text "   onderwerp".
            if (form.GetDlgItemText(IDC_FORM_LINE_LABELS[i]) == "   " + field) return IDC_FORM_LINE_EDITS[i];
        }
        // Fails the test but returns 0, so the caller goes on and shows every failure at once.
        ADD_FAILURE() << "no line " << field;
        return 0;
    }
    static UINT CheckOf(CAddItem& form, const std::string& field) {
        const UINT edit = EditOf(form, field);
        // Edits and check boxes of the element lines share their index, so the edit's position
        // finds its check box; 0 when EditOf found none.
        for (int i = 0; i < kFormElementLines; ++i) {
            if (IDC_FORM_LINE_EDITS[i] == edit) return IDC_FORM_LINE_CHECKS[i];
        }
        return 0;
    }

    static CTreeCtrl& Tree(CAddItem& form) { return *fw::BoundControl<CTreeCtrl>(&form, IDC_FORM_TREE); }
    // The tree's item of the folder named name.
    static HTREEITEM Item(CAddItem& form, const std::string& name) {
        for (QTreeWidgetItemIterator it(Tree(form).TreeWidget()); *it; ++it) {
            // rfind at position 0 is a starts-with test; labels read as name, two spaces and a
            // count, e.g. "Archief  (2)", so "Post" does not match a longer folder name starting
            // with Post.
            if (Tree(form).GetItemText(*it).rfind(name + "  (", 0) == 0) return *it;
        }
        ADD_FAILURE() << "no folder " << name;
        return nullptr;
    }
    static std::string Label(CAddItem& form, const std::string& name) {
        return Tree(form).GetItemText(Item(form, name));
    }
    static bool Marked(CAddItem& form, const std::string& name) {
        int image = -1;
        int selected = -1;
        Tree(form).GetItemImage(Item(form, name), image, selected);
        // A folder uses the same image whether selected or not; image 1 is the mark of a chosen
        // folder.
        EXPECT_EQ(image, selected);
        return image == 1;
    }
    static void ClickFolder(CAddItem& form, const std::string& name) {
        HTREEITEM item = Item(form, name);
        Tree(form).EnsureVisible(item);
        // EnsureVisible may scroll or expand the tree; processing events lets the layout settle
        // before GetItemRect reads a rectangle.
        QApplication::processEvents();
        QRect label;
        ASSERT_TRUE(Tree(form).GetItemRect(item, &label, TRUE));
        // The click goes to the centre of the item's label rectangle in viewport coordinates,
        // where a user would click.
        QTest::mouseClick(Tree(form).TreeWidget()->viewport(), Qt::LeftButton, {}, label.center());
    }
    // A toolbar button of the form, pressed.
    static void Press(CAddItem& form, UINT command) {
        for (QToolBar* bar : form.GetWidget()->findChildren<QToolBar*>()) {
            auto* toolbar = dynamic_cast<CToolBar*>(CWnd::FromWidget(bar));
            // Every toolbar of the form is searched, and the command's action fires in each
            // toolbar that has it; events are then processed so its effects show before the next
            // check.
            if (toolbar && toolbar->ButtonAction(command)) toolbar->ButtonAction(command)->trigger();
        }
        QApplication::processEvents();
    }

    // The file at relative, with its facts as the add pipeline gives them for a new file.
    FileFacts FileToAdd(const std::string& relative, const std::string& bytes, const std::string& version = "00001") {
        // The bytes are written to the test folder so the form and the store read a real file.
        Write(relative, bytes);
        // The name drops the text from the last dot: "verslag.pdf" gives "verslag"; the type is
        // always "pdf", the size the byte count as text ("inhoud" gives "6"), the dates fixed, the
        // checksum the CRC-32 of the written file.
        const std::string name = relative.substr(0, relative.rfind('.'));
        return {name,           Path(relative), "pdf", std::to_string(bytes.size()), version,
                "Wed Jan 02 02:03:55 1980", "Thu Jan 03 02:03:55 1980", ChecksumText(FileCrc32(Path(relative)))};
    }
    // One file's form of a batch of count.
    int RunForFile(const FileFacts& facts, int count, const Act& act) {
        // The batch size decides which buttons show: OK for ALL only for more than one file; the
        // facts are set once the batch has started.
        StartAddBatch(count);
        addSession.fileFacts = facts;
        return Run(act);
    }

    ModalDialogs dialogs;
};

// The seven rows of the general part, edits and labels in the same order.
constexpr UINT kGeneralEdits[] = {IDC_FORM_UNIQUE_ID, IDC_FORM_VERSION,  IDC_FORM_FILE_NAME,
                                  IDC_FORM_FILE_TYPE, IDC_FORM_FILE_SIZE, IDC_FORM_CREATED,
                                  IDC_FORM_MODIFIED};
constexpr UINT kGeneralLabels[] = {IDC_FORM_UNIQUE_ID_LABEL, IDC_FORM_VERSION_LABEL,
                                   IDC_FORM_FILE_NAME_LABEL, IDC_FORM_FILE_TYPE_LABEL,
                                   IDC_FORM_FILE_SIZE_LABEL, IDC_FORM_CREATED_LABEL,
                                   IDC_FORM_MODIFIED_LABEL};

TEST_F(AddItemTest, EachModeShowsItsControls) {
    struct Case {
        const char* name;
        std::function<void()> start;
        // Only ids listed in shown are checked for visibility; others may be either.
        std::map<UINT, bool> shown;
        bool generalEdits;  // the edits of the general rows but unique id and version
        bool idAndVersion;
        bool checkBoxes;
    };
    // Each batch case starts a batch of count with one new file; zip sets zipAllowed, which
    // decides whether OK for ALL ZIP shows beside OK for ALL.
    auto batch = [this](int count, bool zip) {
        return [this, count, zip] {
            zipAllowed = zip;
            StartAddBatch(count);
            addSession.fileFacts = FileToAdd("verslag.pdf", "inhoud");
        };
    };
    const Case cases[] = {
        {"slot", [] { StartNewSlot(); },
         {{IDC_FORM_LINK_FILE, true}, {IDC_FORM_OPEN, true}, {IDC_FORM_OK_FOR_ALL, false},
          {IDC_FORM_OK_FOR_ALL_ZIP, false}, {IDC_FORM_TREE, true}, {IDC_FORM_DOCUMENT_TYPE, true}},
         true, true, false},
        {"filed document", [this] { StartEditDocument(brief); },
         {{IDC_FORM_LINK_FILE, false}, {IDC_FORM_OPEN, true}, {IDC_FORM_INDEX_TYPE, true}},
         true, true, false},
        {"batch of one", batch(1, true),
         {{IDC_FORM_OPEN, true}, {IDC_FORM_OK_FOR_ALL, false}, {IDC_FORM_OK_FOR_ALL_ZIP, false},
          {IDC_FORM_LINK_FILE, false}},
         true, true, false},
        {"batch of two", batch(2, false),
         {{IDC_FORM_OK_FOR_ALL, true}, {IDC_FORM_OK_FOR_ALL_ZIP, false}}, true, true, false},
        {"batch of two with ENABLEZIP", batch(2, true),
         {{IDC_FORM_OK_FOR_ALL, true}, {IDC_FORM_OK_FOR_ALL_ZIP, true}}, true, true, false},
        {"index of several", [this] { StartChangeIndex({brief, nota}); },
         {{IDC_FORM_TREE, true}, {IDC_FORM_INDEX_TYPE, true}, {IDC_FORM_DOCUMENT_TYPE, false},
          {IDC_FORM_OPEN, false}, {IDC_FORM_OK_FOR_ALL, false}, {IDC_FORM_LINK_FILE, false},
          {IDC_FORM_LINE_LABELS[0], false}, {IDC_FORM_LINE_EDITS[1], false}},
         false, false, false},
        {"type of several", [this] { StartChangeType({brief, nota}); },
         {{IDC_FORM_TREE, false}, {IDC_FORM_INDEX_TYPE, false}, {IDC_FORM_DOCUMENT_TYPE, true},
          {IDC_FORM_OPEN, false}, {IDC_FORM_LINE_LABELS[0], true}},
         true, false, true},
    };
    const int before = DocumentCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases run one after another on the same project, each closing its form with Cancel
        // so none changes the documents.
        c.start();
        Run([&c](CAddItem& form) {
            EXPECT_EQ(form.GetWidget()->windowTitle(), QStringLiteral("Documenten"));
            for (const auto& [id, shown] : c.shown) EXPECT_EQ(Visible(form, id), shown) << id;
            // General labels show in every mode, also where their edits are hidden, as for the
            // index of several documents.
            for (UINT id : kGeneralLabels) EXPECT_TRUE(Visible(form, id)) << id;
            for (UINT id : {IDC_FORM_FILE_NAME, IDC_FORM_FILE_TYPE, IDC_FORM_FILE_SIZE, IDC_FORM_CREATED,
                            IDC_FORM_MODIFIED}) {
                EXPECT_EQ(Visible(form, id), c.generalEdits) << id;
                // The file's facts are shown but never editable, in every mode.
                EXPECT_FALSE(Enabled(form, id)) << id;
            }
            EXPECT_EQ(Visible(form, IDC_FORM_UNIQUE_ID), c.idAndVersion);
            EXPECT_EQ(Visible(form, IDC_FORM_VERSION), c.idAndVersion);
            for (int i = 0; i < kFormElementLines; ++i) {
                if (!Visible(form, IDC_FORM_LINE_EDITS[i])) continue;
                EXPECT_EQ(Visible(form, IDC_FORM_LINE_CHECKS[i]), c.checkBoxes) << i;
                // Check boxes keep their place at dialog x 462, in pixels, whether shown or not;
                // they show only when changing the type of several.
                EXPECT_EQ(Control(form, IDC_FORM_LINE_CHECKS[i])->x(), form.MapDialogRect(QRect(462, 0, 0, 0)).x());
            }
            // The toolbar lies over the tree, which the form moved down for it.
            auto* bar = form.GetWidget()->findChild<QToolBar*>();
            ASSERT_NE(bar, nullptr);
            // The toolbar's bottom is at or above the tree's top, so no folder lies under it.
            EXPECT_LE(bar->geometry().bottom(), Control(form, IDC_FORM_TREE)->geometry().top());
            Click(form, IDC_FORM_CANCEL);
        });
    }
    // Each mode may make documents for itself (a slot, copies of another type, one for several);
    // Cancel must take all of them out again.
    EXPECT_EQ(DocumentCount(), before) << "the documents the form made for itself are gone";
}

TEST_F(AddItemTest, ClicksChooseOneBaseFolderAndToggleSubFoldersAcrossIndexTypes) {
    StartEditDocument(brief);
    nuvSetDocumentSubIndex(brief, red);
    const int result = Run([](CAddItem& form) {
        // brief starts in Archief; the label counts that folder's documents, 2 there and 0 in
        // Post.
        EXPECT_TRUE(Marked(form, "Archief"));
        EXPECT_EQ(Label(form, "Archief"), "Archief  (2)");
        EXPECT_EQ(Label(form, "Post"), "Post  (0)");
        // Base folders take one mark: clicking Post moves it from Archief.
        ClickFolder(form, "Post");
        EXPECT_TRUE(Marked(form, "Post"));
        EXPECT_FALSE(Marked(form, "Archief"));

        // In a sub-index type a click toggles: Rood, marked since brief holds red, is unmarked by
        // its click.
        Choose(form, IDC_FORM_INDEX_TYPE, "Index 0");
        EXPECT_TRUE(Marked(form, "Rood"));
        ClickFolder(form, "Rood");
        EXPECT_FALSE(Marked(form, "Rood"));
        // Donker lies nested, so the tree is expanded before it can be clicked.
        Press(form, ID_TREE_EXPAND);
        ClickFolder(form, "Donker");
        EXPECT_TRUE(Marked(form, "Donker"));

        // Back in the base folders, the choice of Post has outlived the switch of index type.
        Choose(form, IDC_FORM_INDEX_TYPE, "Projectmappen");
        EXPECT_TRUE(Marked(form, "Post"));
        EXPECT_FALSE(Marked(form, "Archief"));
        Click(form, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // After OK brief lies in Post, red is taken off, dark added, and blue, never clicked, stays
    // off.
    EXPECT_EQ(nuvGetDocumentBaseIndex(brief), post);
    EXPECT_FALSE(In(brief, red));
    EXPECT_TRUE(In(brief, dark));
    EXPECT_FALSE(In(brief, blue));
}

TEST_F(AddItemTest, ALongTypeShowsTwelveLinesAndOkWritesEveryShownValueBack) {
    nuvUpdateDocumentType(nota, longType);
    // The long type has 14 element lines, two more than the form's twelve, so the last two are not
    // shown.
    ASSERT_EQ(nuvGetDocumentNoElementLines(nota), 14);
    for (int n = 0; n < 14; ++n) nuvSetDocumentElementLine(nota, n, ("waarde " + std::to_string(n)).c_str());
    // A stored value longer than the form takes from an edit goes back whole when left alone.
    const std::string longValue(4094, 'w');
    // 4094 bytes is more than the form keeps from an edit, yet the value goes back whole because
    // the line is left alone.
    nuvSetDocumentElementLine(nota, 1, longValue.c_str());
    // So do the bytes of a Windows-1252 text.
    SetField(nota, "veld3", "Caf\xE9");
    StartEditDocument(nota);
    Run([](CAddItem& form) {
        for (int i = 0; i < kFormElementLines; ++i) {
            EXPECT_TRUE(Visible(form, IDC_FORM_LINE_LABELS[i])) << i;
            // Check boxes show only when changing the type of several documents, never for one
            // document.
            EXPECT_FALSE(Visible(form, IDC_FORM_LINE_CHECKS[i])) << i;
        }
        EXPECT_EQ(form.GetDlgItemText(IDC_FORM_TYPE_DESCRIPTION), "Documenttype lang");
        // An edited value keeps at most 255 bytes, cut between characters.
        Type(form, EditOf(form, "veld2"), QString(200, QChar(0xE9)));
        Click(form, IDOK);
    });
    EXPECT_EQ(Line(nota, 1), longValue);
    EXPECT_EQ(Field(nota, "veld3"), "Caf\xE9");
    std::string cut;
    for (int i = 0; i < 127; ++i) cut += "\xC3\xA9";
    EXPECT_EQ(Field(nota, "veld2"), cut);
    // The two lines past the twelfth keep what they held.
    EXPECT_EQ(Line(nota, 13), "waarde 13");
}

TEST_F(AddItemTest, EscapeActsAsOkForAll) {
    StartEditDocument(brief);
    const int result = Run([](CAddItem& form) {
        Type(form, EditOf(form, "onderwerp"), "via Escape");
        // Escape closes the form with IDOK, sets okForAll, and applies the typed value as OK
        // would.
        QTest::keyClick(form.GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(addSession.okForAll);
    EXPECT_EQ(Field(brief, "onderwerp"), "via Escape");
}

TEST_F(AddItemTest, AnotherTypeChangesTheDocumentOnlyAtOk) {
    SetField(nota, "straat", "Dorpsstraat 1");
    const int before = DocumentCount();
    // Cancel runs first, so nota is still of the address type for the OK round.
    for (UINT ok : {IDC_FORM_CANCEL, static_cast<UINT>(IDOK)}) {
        StartEditDocument(nota);
        Run([ok](CAddItem& form) {
            Choose(form, IDC_FORM_DOCUMENT_TYPE, "Documenttype 0");
            EXPECT_EQ(form.GetDlgItemText(IDC_FORM_TYPE_DESCRIPTION), "Documenttype 0");
            // EditOf fails the test when no line is labelled onderwerp, so this checks the chosen
            // type's lines are what shows.
            EXPECT_EQ(EditOf(form, "onderwerp") != 0, true);
            Click(form, ok);
        });
        if (ok == IDC_FORM_CANCEL) {
            EXPECT_EQ(nuvGetDocumentDocumentType(nota), addressType);
            EXPECT_EQ(Field(nota, "straat"), "Dorpsstraat 1");
        }
    }
    // Documenttype 0 is shortType, now the type of nota after the OK round.
    EXPECT_EQ(nuvGetDocumentDocumentType(nota), shortType);
    // The copies made to show the other type's lines are taken out after both Cancel and OK.
    EXPECT_EQ(DocumentCount(), before) << "the documents the form made for itself are gone";
}

TEST_F(AddItemTest, ASlotGoesOnCancelAndStaysOnOk) {
    const int before = DocumentCount();
    StartNewSlot();
    EXPECT_EQ(Run([](CAddItem& form) { Click(form, IDC_FORM_CANCEL); }), IDCANCEL);
    EXPECT_EQ(DocumentCount(), before);

    StartNewSlot();
    // A slot kept by OK has no file yet, version "0001", and lies in Archief, the folder marked
    // when the form opened.
    EXPECT_EQ(Run([](CAddItem& form) { Click(form, IDOK); }), IDOK);
    ASSERT_EQ(DocumentCount(), before + 1);
    document* slot = nuvGetFirstDocument();
    EXPECT_STREQ(nuvGetDocumentFileName(slot), "");
    EXPECT_STREQ(nuvGetDocumentVersion(slot), "0001");
    EXPECT_EQ(nuvGetDocumentBaseIndex(slot), archief);
}

TEST_F(AddItemTest, AProjectWithoutDocumentTypesTakesNoSlot) {
    // false opens a project without document types, as its name "zonder typen" says.
    OpenFormProject("zonder typen", false);
    StartNewSlot();
    // Answered before DoModal, since the message shows while DoModal runs; the form itself never
    // shows and returns IDCANCEL.
    prompts.AnswerMessage(IDOK);
    CAddItem form;
    EXPECT_EQ(form.DoModal(), IDCANCEL);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{"Er is geen Document Type aanwezig!"});
    EXPECT_EQ(DocumentCount(), 0);
    // No form was shown and no slot is left behind.
    EXPECT_EQ(dialogs.Shown(), 0);
}

TEST_F(AddItemTest, ChangingTheIndexWithoutAClickPutsEveryDocumentIntoTheFirstFolder) {
    nuvSetDocumentBaseIndex(nota, post);
    nuvSetDocumentSubIndex(nota, red);
    nuvSetDocumentSubIndex(brief, dark);
    const int before = DocumentCount();
    StartChangeIndex({brief, nota});
    // Archief is marked at the start even though nota lies in Post, since with several documents
    // no single folder applies.
    EXPECT_EQ(Run([](CAddItem& form) {
                  EXPECT_TRUE(Marked(form, "Archief"));
                  Click(form, IDOK);
              }),
              IDOK);
    for (document* doc : {brief, nota}) {
        EXPECT_EQ(nuvGetDocumentBaseIndex(doc), archief);
        // OK without a click puts every document into Archief and clears each one's sub-indices,
        // also red of nota and dark of brief.
        EXPECT_EQ(doc->subIndices, nullptr);
    }
    EXPECT_EQ(DocumentCount(), before) << "the documents the form made for itself are gone";
}

TEST_F(AddItemTest, ChangingTheTypeSetsOnlyTheTickedValues) {
    SetField(nota, "straat", "Dorpsstraat 1");
    SetField(nota, "plaats", "Dorp");
    const int before = DocumentCount();
    StartChangeType({brief, nota});
    Run([](CAddItem& form) {
        Choose(form, IDC_FORM_DOCUMENT_TYPE, "Documenttype lang");
        for (const char* field : {"plaats", "veld1"}) {
            // Each value is typed, then its check box ticked; only ticked lines are written to the
            // documents.
            Type(form, EditOf(form, field), QString("nieuw ") + field);
            Click(form, CheckOf(form, field));
        }
        // Typed without a tick, so straat is not written: nota keeps its own and brief keeps an
        // empty one.
        Type(form, EditOf(form, "straat"), "niet aangevinkt");
        Click(form, IDOK);
    });
    for (document* doc : {brief, nota}) {
        EXPECT_EQ(nuvGetDocumentDocumentType(doc), longType);
        EXPECT_EQ(Field(doc, "plaats"), "nieuw plaats");
        EXPECT_EQ(Field(doc, "veld1"), "nieuw veld1");
    }
    EXPECT_EQ(Field(nota, "straat"), "Dorpsstraat 1");
    EXPECT_EQ(Field(brief, "straat"), "");
    EXPECT_EQ(DocumentCount(), before) << "the documents the form made for itself are gone";
}

TEST_F(AddItemTest, ANewFileIsAppliedAndStoredAtOkAndGoesAtCancel) {
    const FileFacts facts = FileToAdd("verslag.pdf", "inhoud van verslag");
    const int before = DocumentCount();
    // Cancel takes the provisional document of the new file out again.
    EXPECT_EQ(RunForFile(facts, 1, [](CAddItem& form) { Click(form, IDC_FORM_CANCEL); }), IDCANCEL);
    EXPECT_EQ(DocumentCount(), before);

    RunForFile(facts, 1, [](CAddItem& form) {
        EXPECT_EQ(form.GetDlgItemText(IDC_FORM_FILE_NAME), "verslag");
        EXPECT_EQ(form.GetDlgItemText(IDC_FORM_VERSION), "00001");
        // The form opens with the file's name and version; the test adds a subject and picks
        // folder 2014.
        Type(form, EditOf(form, "onderwerp"), "jaarverslag");
        ClickFolder(form, "2014");
        Click(form, IDOK);
    });
    document* doc = nuvGetDocumentExisting("verslag", "pdf");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Field(doc, "onderwerp"), "jaarverslag");
    EXPECT_EQ(nuvGetDocumentBaseIndex(doc), year2014);
    // "18" is the length of "inhoud van verslag": 6, 1, 3, 1 and 7 bytes.
    EXPECT_STREQ(nuvGetDocumentFileSize(doc), "18");
    std::string stored;
    // The stored path is converted to the platform's form before reading, and holds the file's own
    // bytes.
    ASSERT_TRUE(platform::ReadBinaryFile(platform::NativePath(nuvGetDocumentPath(doc)), stored));
    EXPECT_EQ(stored, "inhoud van verslag");
    // formApplied tells that the form's values reached the document.
    EXPECT_TRUE(addSession.formApplied);
}

TEST_F(AddItemTest, ANewVersionOfADocumentWithoutVersionHasItsOwnStoredFile) {
    // The stored file of brief, written before the add, must still hold its bytes afterwards.
    Write("doc\\00\\00\\00\\00000001.nuv", "oude brief");
    nuvSetDocumentVersion(brief, "");
    SetField(brief, "onderwerp", "brief van maart");
    const FileFacts facts = FileToAdd("brief.pdf", "nieuwe brief", "00001");
    RunForFile(facts, 1, [](CAddItem& form) {
        // The new version opens with the values of the older version, here its subject.
        EXPECT_EQ(form.GetDlgItemText(EditOf(form, "onderwerp")), "brief van maart");
        Click(form, IDOK);
    });
    document* newer = nuvGetDocumentExisting("brief", "pdf");
    // The newer version is a document of its own, not brief with its file replaced.
    ASSERT_NE(newer, brief);
    EXPECT_EQ(Read("doc\\00\\00\\00\\00000001.nuv"), "oude brief");
    std::string stored;
    ASSERT_TRUE(platform::ReadBinaryFile(platform::NativePath(nuvGetDocumentPath(newer)), stored));
    EXPECT_EQ(stored, "nieuwe brief");
    // brief keeps size "10", the length of "oude brief", its own stored file.
    EXPECT_STREQ(nuvGetDocumentFileSize(brief), "10");
}

// A file that does not reach the store whole is not added: its document is taken out again,
// the conversions record names no copy, and the batch's end says so. No document is left
// pointing at a stored file its own add did not write: a file that another program run on the
// project stored under the same number in the meantime keeps its bytes.
TEST_F(AddItemTest, AFileThatDoesNotReachTheStoreIsNotAdded) {
    struct Case {
        const char* name;
        bool diskFull;
        const char* cause;
    } cases[] = {{"the file is larger than the file system takes", true,
                  ": het bestand is te groot voor dit bestandssysteem"},
                 {"another program run took the number", false,
                  ": er staat al een bestand met die naam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFacts facts = FileToAdd("verslag.pdf", std::string(5000, 'v'));
        const int before = DocumentCount();
        std::string stored;
        EXPECT_EQ(RunForFile(facts, 1,
                             [&](CAddItem& form) {
                                 // The provisional document's stored path is read while the form
                                 // shows, before OK decides its fate.
                                 stored = nuvGetDocumentPath(addSession.currentDocument);
                                 // In the taken-number case the path is written first, as another
                                 // program run would have done.
                                 if (!c.diskFull) Write(stored, "van een ander");
                                 std::optional<FileSizeLimit> full;
                                 // full lives only inside this handler and only in the disk-full
                                 // case, so the click on OK writes under a limit of 1000 bytes
                                 // while the file has 5000.
                                 if (c.diskFull) full.emplace(1000);
                                 Click(form, IDOK);
                             }),
                  IDOK);
        EXPECT_EQ(DocumentCount(), before);
        EXPECT_EQ(nuvGetDocumentExisting("verslag", "pdf"), nullptr);
        EXPECT_FALSE(addSession.provisional);
        // A disk-full write leaves nothing at the path, while the other run's bytes stay
        // untouched.
        EXPECT_EQ(Read(stored), c.diskFull ? "" : "van een ander");
        EXPECT_EQ(Exists(stored), !c.diskFull);
        EXPECT_FALSE(Exists("doc\\conversions.bin"));
        prompts.AnswerMessage(IDOK);
        // The batch's end lists each file not added, its path followed by the cause.
        FinishAddBatch();
        ASSERT_FALSE(prompts.MessageTexts().empty());
        EXPECT_EQ(prompts.MessageTexts().back(),
                  "Deze bestanden zijn niet toegevoegd, omdat ze niet (volledig) in het NUV "
                  "konden worden opgeslagen:\n" +
                      facts.path + c.cause);
    }
}

// A new version given up in any way leaves the current document as it was: after "Annuleren"
// behind "Nieuwe Versie" or behind a question closed without an answer, and after a version the
// form refuses, it stays in its folder, and adding the file again asks about it again.
TEST_F(AddItemTest, ANewVersionGivenUpLeavesTheCurrentDocumentShown) {
    struct Case {
        const char* name;
        std::function<void(CWnd* question)> answer;
        bool refused;  // the project lies too deep for the new version's stored file
    } cases[] = {
        {"Nieuwe Versie, then Annuleren",
         [](CWnd* q) { ClickControl(*q, IDC_SAME_FILE_NEW_VERSION); }, false},
        {"no answer, then Annuleren", [](CWnd* q) { PressEscape(*q); }, false},
        {"a version the form refuses", [](CWnd* q) { ClickControl(*q, IDC_SAME_FILE_NEW_VERSION); },
         true},
    };
    // Role 1 and a file in the same name as brief, so adding it asks about the existing document.
    userRole = 1;
    Write("in/brief.pdf", "een andere brief");
    CMainFrame* frame = CreateMainFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused case reopens the project under two folders of 150 characters, too deep for
        // the new version's stored file.
        if (c.refused) OpenFormProject(std::string(150, 'd') + "\\" + std::string(150, 'e'));
        // Reset each round to an added file's version, as the previous round may have changed it.
        nuvSetDocumentVersion(brief, "00001");  // as an added file has it
        prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("in/brief.pdf")});
        // The question about the same file is answered first, then, unless refused, the form that
        // follows is cancelled; a refused version shows a message instead of the form.
        dialogs.Then(c.answer);
        if (c.refused) {
            prompts.AnswerMessage(IDOK);
        } else {
            Expect([](CAddItem& form) { Click(form, IDC_FORM_CANCEL); });
        }
        // The add runs through the main frame's command, as the menu would start it.
        frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
        EXPECT_EQ(nuvGetDocumentExisting("brief", "pdf"), brief);
        EXPECT_EQ(nuvGetDocumentNewer(brief), nullptr);
        // Archief still counts 2 documents, so brief was not taken out of its folder.
        EXPECT_EQ(nuvGetNoDocumentsInSubIndex(archief), 2);

        const int shown = dialogs.Shown();
        prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("in/brief.pdf")});
        // The second add answers Ignore; the shown count rising by one proves the question was
        // asked again.
        dialogs.Then([](CWnd* q) { ClickControl(*q, IDC_SAME_FILE_IGNORE); });
        frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
        EXPECT_EQ(dialogs.Shown(), shown + 1) << "the question is asked again";
    }
}

// "Nieuwe File" for a name that no underscores in front can make free, with the name's document
// at version 00002 and the underscored one's at 00001: the file gets a document and a stored
// file of its own, and the stored files of both documents keep their bytes.
TEST_F(AddItemTest, ANewFileNeverReplacesTheStoredFileOfADocument) {
    // A name of 254 characters, so the underscored name already has 255.
    const std::string name(254, 'n');
    const auto holding = [this](const std::string& fileName, const char* version,
                                const std::string& bytes) {
        document* doc = nuvInsertDocument(shortType);
        nuvSetDocumentFileName(doc, fileName.c_str());
        nuvSetDocumentVersion(doc, version);
        // Each holding document takes its own number as unique id and lies in Archief.
        nuvSetDocumentUniqueId(doc, doc->number);
        nuvSetDocumentBaseIndex(doc, archief);
        // Each stored file gets distinct bytes so the test can tell whether a later write replaced
        // it.
        Write(nuvGetDocumentPath(doc), bytes);
        return doc;
    };
    document* original = holding(name, "00002", "het origineel");
    document* underscored = holding("_" + name, "00001", "met een liggend streepje");
    // Every same-file question is answered "Nieuwe File".
    SetSameFileQuestion([](document*, int) { sameFileNewFile = true; });
    Expect([](CAddItem& form) { Click(form, IDOK); });
    Write("in/" + name, "de nieuwe file");
    StartAddBatch(1);
    // One batch of one file; the queued handler clicks OK on the form that shows.
    AddFileToProject(Path("in/" + name));

    EXPECT_EQ(Read(nuvGetDocumentPath(original)), "het origineel");
    EXPECT_EQ(Read(nuvGetDocumentPath(underscored)), "met een liggend streepje");
    document* added = nuvGetDocumentExisting(name.c_str(), "");
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, original);
    // The new file's version follows the highest present: 00002 gives 00003.
    EXPECT_STREQ(nuvGetDocumentVersion(added), "00003");
    EXPECT_EQ(Read(nuvGetDocumentPath(added)), "de nieuwe file");
    // The name has no dot, so its type is empty.
    EXPECT_EQ(nuvGetDocumentExisting(("_" + name).c_str(), ""), underscored);
}

// A dropped file whose name is not valid UTF-8 (Latin-1 from an old disk) is added under the
// file system's own bytes.
TEST_F(AddItemTest, ADroppedFileWithALatin1NameIsAddedUnderItsOwnBytes) {
    userRole = 1;
    CMainFrame* frame = CreateMainFrame();
    // Without this the frame takes no drops.
    frame->DragAcceptFiles();  // as the program start does
    // Named past the test's paths, which go through Qt's text.
    const std::string latin1 = Path("in") + "/caf\xE9.txt";
    ASSERT_TRUE(platform::CreateDirectories(Path("in")));
    ASSERT_TRUE(platform::WriteBinaryFile(latin1, "koffie"));
    Expect([](CAddItem& form) {
        QLineEdit* name = fw::BoundControl<CEdit>(&form, IDC_FORM_FILE_NAME)->LineEdit();
        EXPECT_EQ(name->text(), QString::fromUtf8("caf\xC3\xA9"));  // as Windows-1252
        Click(form, IDOK);
    });
    QMimeData data;
    data.setUrls({QUrl::fromEncoded(
        QUrl::fromLocalFile(QString::fromUtf8(Path("in").c_str())).toEncoded() + "/caf%E9.txt")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event comes before the drop, as in a real drag.
    QApplication::sendEvent(frame->GetWidget(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame->GetWidget(), &drop);
    QApplication::processEvents();
    prompts.ExpectAllAnswered();
    // gtest builds the streamed message only when the check fails, so front() is read only when a
    // message exists.
    EXPECT_TRUE(prompts.MessageTexts().empty()) << prompts.MessageTexts().front();
    // The document keeps the raw byte in its name, while the form showed the name decoded as
    // Windows-1252.
    document* added = nuvGetDocumentExisting("caf\xE9", "txt");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Read(nuvGetDocumentPath(added)), "koffie");
    platform::DeleteNativeFile(latin1);  // the temporary folder cannot name it
}

// Numbers are never made again: every document the form made (the slot, each copy that shows
// another type's lines, the document that stands for several) keeps its number used, also
// when it is taken out again, so the next new document's number is one past the last of them.
TEST_F(AddItemTest, TheFormsOwnDocumentsKeepTheirNumbersUsed) {
    struct Case {
        const char* name;
        std::function<void()> start;
        UINT close;
        long made;  // the documents the form makes: the slot or "<multiple>", and two copies
    } cases[] = {
        {"slot, another type, Annuleren", [] { StartNewSlot(); }, IDC_FORM_CANCEL, 3},
        {"document, another type, Annuleren", [this] { StartEditDocument(brief); }, IDC_FORM_CANCEL,
         2},
        {"type of several",
         [this] {
             StartChangeType({brief, nota});
         },
         IDOK, 3},
        {"index of several",
         [this] {
             StartChangeIndex({brief, nota});
         },
         IDOK, 1},
        {"slot, another type, OK", [] { StartNewSlot(); }, IDOK, 3},
    };
    const auto nextNumber = [this] {
        // The probe is inserted and removed; its number stays used, since numbers are never made
        // again.
        document* probe = nuvInsertDocument(shortType);
        const long number = std::stol(probe->number);
        nuvRemoveDocument(probe);
        return number;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long before = nextNumber();
        c.start();
        // The form's own documents are made when it opens and when the type changes.
        Run([&c](CAddItem& form) {
            if (Visible(form, IDC_FORM_DOCUMENT_TYPE)) {
                // Two switches of type make two copies, each showing another type's lines; only
                // modes showing the type combo make them.
                Choose(form, IDC_FORM_DOCUMENT_TYPE, "Documenttype lang");
                Choose(form, IDC_FORM_DOCUMENT_TYPE, "Documenttype 1");
            }
            Click(form, c.close);
        });
        // The first probe took before, the form made, say, 3 more, so the second probe gets before
        // plus 4.
        EXPECT_EQ(nextNumber(), before + c.made + 1);
    }
}

TEST_F(AddItemTest, OkForAllAppliesEveryFormShownAndClosesTheLaterOnes) {
    // The same-file question does nothing, so each file goes straight to its form.
    SetSameFileQuestion([](document*, int) {});
    const std::string files[] = {"een.pdf", "twee.pdf", "drie.pdf"};
    for (const std::string& file : files) Write(file, "inhoud " + file);
    Expect([](CAddItem& form) {
        Type(form, EditOf(form, "onderwerp"), "eerste");
        Click(form, IDOK);
    });
    Expect([](CAddItem& form) {
        Type(form, EditOf(form, "onderwerp"), "tweede");
        ClickFolder(form, "Post");
        // OK for ALL applies this form's values and closes the forms of the files still to come.
        Click(form, IDC_FORM_OK_FOR_ALL);
    });
    StartAddBatch(3);
    for (const std::string& file : files) AddFileToProject(Path(file));
    // Three files but two forms: the third was applied without showing.
    EXPECT_EQ(dialogs.Shown(), 2);
    EXPECT_EQ(Field(nuvGetDocumentExisting("een", "pdf"), "onderwerp"), "eerste");
    for (const char* name : {"twee", "drie"}) {
        document* doc = nuvGetDocumentExisting(name, "pdf");
        ASSERT_NE(doc, nullptr) << name;
        EXPECT_EQ(Field(doc, "onderwerp"), "tweede") << name;
        EXPECT_EQ(nuvGetDocumentBaseIndex(doc), post) << name;
        // Each file is new, so each gets version "00001".
        EXPECT_STREQ(nuvGetDocumentVersion(doc), "00001") << name;
    }
}

TEST_F(AddItemTest, OpenCopiesTheFileBeingAddedAndTellsASlotHasNoFileYet) {
    const FileFacts facts = FileToAdd("verslag.pdf", "inhoud van verslag");
    RunForFile(facts, 1, [](CAddItem& form) {
        Click(form, IDC_FORM_OPEN);
        Click(form, IDC_FORM_CANCEL);
    });
    // started records each program started to open a file; its last argument is the copy.
    ASSERT_EQ(started.size(), 1u);
    ASSERT_FALSE(started[0].arguments.empty());
    const std::string copy = started[0].arguments.back();
    // The copy keeps the file's own name, "verslag.pdf", after the last slash.
    EXPECT_EQ(copy.substr(copy.rfind('/') + 1), "verslag.pdf");
    std::string bytes;
    ASSERT_TRUE(platform::ReadBinaryFile(copy, bytes));
    EXPECT_EQ(bytes, "inhoud van verslag");

    started.clear();
    StartNewSlot();
    // A slot has no file yet, so Open shows a message instead of starting a program.
    prompts.AnswerMessage(IDOK);
    Run([](CAddItem& form) {
        Click(form, IDC_FORM_OPEN);
        Click(form, IDC_FORM_CANCEL);
    });
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(prompts.MessageTexts()[0],
              "Dit document heeft nog geen bestand.\n\nHet wordt daarom niet geopend.");
}

// "Annuleren" after "Link File" on a new slot takes the slot out of the store on disk too, and
// its stored file, which then no store lists, goes.
TEST_F(AddItemTest, AnnulerenAfterLinkFileUndoesTheLink) {
    userRole = 1;
    Write("in/annual.pdf", "jaarcijfers");
    const int before = DocumentCount();
    std::string stored;
    StartNewSlot();
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("in/annual.pdf")});
    Run([&](CAddItem& form) {
        // Link File asks for a file through the open-files prompt and stores it at the slot's path
        // at once.
        Click(form, IDC_FORM_LINK_FILE);
        stored = nuvGetDocumentPath(addSession.currentDocument);
        EXPECT_EQ(Read(stored), "jaarcijfers");
        // The link is written to the store on disk while the form still shows.
        EXPECT_NE(Read("sys\\12.xml").find("<fileName>annual</fileName>"), std::string::npos);
        Click(form, IDC_FORM_CANCEL);
    });
    EXPECT_EQ(DocumentCount(), before);
    // Cancel takes the slot's entry out of the store on disk and deletes its stored file.
    EXPECT_EQ(Read("sys\\12.xml").find("<fileName>annual</fileName>"), std::string::npos);
    EXPECT_FALSE(Exists(stored));
}

// A linked file that does not reach the store whole leaves the slot as it was, without a file,
// and the store as it was on disk; the slot can take another file.
TEST_F(AddItemTest, ALinkedFileThatDoesNotReachTheStoreLeavesTheSlotWithoutFile) {
    userRole = 1;
    Write("in/annual.pdf", "jaarcijfers");
    const std::string store = Read("sys\\12.xml");
    StartNewSlot();
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("in/annual.pdf")});
    // The message about the failed link is answered at once, while the form still shows.
    prompts.AnswerMessage(IDOK);
    Run([&](CAddItem& form) {
        document* slot = addSession.currentDocument;
        // The slot's path is taken first, so the linked file cannot be stored there.
        Write(nuvGetDocumentPath(slot), "van een ander");
        Click(form, IDC_FORM_LINK_FILE);
        // The link failed, so Link File stays for another try and the slot has no name or size.
        EXPECT_TRUE(Visible(form, IDC_FORM_LINK_FILE));
        EXPECT_STREQ(nuvGetDocumentFileName(slot), "");
        EXPECT_STREQ(nuvGetDocumentFileSize(slot), "");
        EXPECT_EQ(Read(nuvGetDocumentPath(slot)), "van een ander");
        Click(form, IDC_FORM_CANCEL);
    });
    // The store on disk reads as before the link.
    EXPECT_EQ(Read("sys\\12.xml"), store);
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(prompts.MessageTexts()[0],
              "Deze bestanden zijn niet toegevoegd, omdat ze niet (volledig) in het NUV konden "
              "worden opgeslagen:\n" +
                  Path("in/annual.pdf") + ": er staat al een bestand met die naam");
}

TEST_F(AddItemTest, LinkFileGivesASlotItsFileForAnAdministrator) {
    Write("in/annual.final.pdf", "jaarcijfers");
    // Role 2 runs first: no file is asked for, Link File stays and the slot is kept without a
    // file.
    for (int role : {2, 1}) {
        userRole = role;
        StartNewSlot();
        // Only role 1 is asked for a file, so only that round queues a path.
        if (role == 1) prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("in/annual.final.pdf")});
        Run([](CAddItem& form) {
            ASSERT_TRUE(Visible(form, IDC_FORM_LINK_FILE));
            ClickFolder(form, "Post");
            Click(form, IDC_FORM_LINK_FILE);
            EXPECT_EQ(Visible(form, IDC_FORM_LINK_FILE), userRole != 1);
            Click(form, IDOK);
        });
    }
    // Only the role-1 slot got a file; the store splits its name at the first dot, "annual" and
    // "final.pdf".
    document* doc = nuvGetDocumentExisting("annual", "final.pdf");
    ASSERT_NE(doc, nullptr);
    // "11" is the length of "jaarcijfers".
    EXPECT_STREQ(nuvGetDocumentFileSize(doc), "11");
    EXPECT_EQ(nuvGetDocumentChecksum(doc), ChecksumText(FileCrc32(Path("in/annual.final.pdf"))));
    // The document lies in Archief although Post was clicked before the link.
    EXPECT_EQ(nuvGetDocumentBaseIndex(doc), archief);
    std::string stored;
    ASSERT_TRUE(platform::ReadBinaryFile(platform::NativePath(nuvGetDocumentPath(doc)), stored));
    EXPECT_EQ(stored, "jaarcijfers");
    EXPECT_NE(Read("sys\\12.xml").find("<fileName>annual</fileName>"), std::string::npos);
}

}  // namespace
