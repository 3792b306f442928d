/*
 * Runs the filter dialog modally over a project opened with a systematics file. It notes the
 * dialog's controls as it opens, then acts on them through a callback that must end it. Tests
 * compare the noted state and the kernel's filters, read back through the nuv getters. The folder
 * filter kind, treeFilterChoice and greenFolders change as their controls are clicked and survive
 * Annuleren. The file name, metadata and index filter texts are written only at OK. A
 * parameterized suite checks the opening for each folder setting, and a subclass swaps in document
 * types without fields.
 */
#include <QApplication>
#include <QWidget>
#include <string>

#include "dialog_input.h"
#include "dialogs/filter_dialog.h"
#include "explorer_fixture.h"
#include "frame/view_state.h"
#include "framework/combo_box.h"
#include "framework/controls.h"
#include "modal_dialogs.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "project_files.h"
#include "res/resource.h"

namespace {

// What the dialog showed when it opened.
struct Shown {
    // Whether the "Filter op directories" box is checked.
    bool folderFilter = false;
    // True only when both folder radios are enabled.
    bool radiosEnabled = false;
    // The id of the checked folder radio, as GetCheckedRadioButton reports it over the
    // documents-to-slots id range.
    UINT choice = 0;
    bool fileNameOn = false;
    std::string fileName;
    bool fileNameEnabled = false;
    bool metaDataOn = false;
    std::string metaData;
    bool fieldsEnabled = false;
    // Every entry of the metadata field combo box, in list order; field is the text the combo
    // shows.
    std::vector<std::string> fields;
    std::string field;
    bool green = false;
};

class FilterDialogTest : public ExplorerTest {
protected:
    // The systematics must be written before OpenProject, so that the project opens with the
    // document types a subclass chooses.
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteProject();
        Write("template\\_7.xml", SystematicsText());
        OpenProject();
    }
    // Called from SetUp, after construction, so a subclass's override is the one used.
    virtual std::string SystematicsText() const { return projectfiles::Systematics(); }

    // Runs the dialog: what it shows is noted, then act ends it.
    int Run(const std::function<void(CWnd&)>& act) {
        // The callback runs once the dialog is up. act has to end it with OK, Annuleren or Escape,
        // or DoModal would not return.
        ModalDialogs dialogs;
        dialogs.Then([&](CWnd* dialog) {
            // Noted before act runs, so shown holds the opening state and not the state after
            // clicks.
            shown = Note(*dialog);
            act(*dialog);
        });
        CFilter filter;
        return filter.DoModal();
    }

    // Reads every control without changing any, so it can also be called after clicks, as the
    // clear-all test does.
    static Shown Note(CWnd& d) {
        auto enabled = [&](UINT id) { return d.GetDlgItem(id)->GetWidget()->isEnabled(); };
        Shown s;
        s.folderFilter = d.IsDlgButtonChecked(IDC_FILTER_FOLDERS) == BST_CHECKED;
        s.radiosEnabled = enabled(IDC_FILTER_SLOT_FOLDERS) && enabled(IDC_FILTER_DOCUMENT_FOLDERS);
        s.choice = d.GetCheckedRadioButton(IDC_FILTER_DOCUMENT_FOLDERS, IDC_FILTER_SLOT_FOLDERS);
        s.fileNameOn = d.IsDlgButtonChecked(IDC_FILTER_FILE_NAME_ON) == BST_CHECKED;
        s.fileName = d.GetDlgItemText(IDC_FILTER_FILE_NAME);
        s.fileNameEnabled = enabled(IDC_FILTER_FILE_NAME);
        s.metaDataOn = d.IsDlgButtonChecked(IDC_FILTER_METADATA_ON) == BST_CHECKED;
        s.metaData = d.GetDlgItemText(IDC_FILTER_METADATA_VALUE);
        s.fieldsEnabled = enabled(IDC_FILTER_METADATA_VALUE) && enabled(IDC_FILTER_METADATA_FIELD);
        CComboBox* fields = fw::BoundControl<CComboBox>(&d, IDC_FILTER_METADATA_FIELD);
        for (int i = 0; i < fields->GetCount(); ++i) s.fields.push_back(fields->GetLBText(i));
        s.field = fields->GetWindowText();
        s.green = d.IsDlgButtonChecked(IDC_FILTER_GREEN_FOLDERS) == BST_CHECKED;
        return s;
    }

    // Maps a null kernel text to "(null)", so that a null filter and an empty one compare
    // differently and both print readably.
    static std::string Text(const char* text) { return text ? text : "(null)"; }
    // The kernel's folder filter: 0, FilterFoldersWithDocuments or FilterFoldersWithSlots.
    static int Kind() {
        // Read anew on each call, so it shows the effect of a click while the dialog is still
        // open.
        return NUVKernel::GlobalSession::Instance()->GetGlobalSession()->filterKind;
    }

    // Filled by the callback in Run; it stays at its defaults if the dialog never showed.
    Shown shown;
};

struct OpeningCase {
    const char* name;
    bool indexFilter;
    int choice;  // treeFilterChoice
    int kind;    // the kernel's folder filter once the dialog is open
};

// Lets gtest print a parameter by its name rather than its bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class FilterOpeningTest : public FilterDialogTest,
                          public ::testing::WithParamInterface<OpeningCase> {};

// Opening sets the kernel's folder filter from "Filter op directories" at once, and Annuleren
// keeps it.
TEST_P(FilterOpeningTest, SetsTheFolderFilterAtOnce) {
    // The documents-folder filter is set first, so the first case, which expects kind 0, shows
    // that opening without an index filter resets the kind.
    const OpeningCase& c = GetParam();
    nuvSetFilter(1);
    // An empty index filter text still puts the filter in force; the box is expected checked only
    // when this call was made.
    if (c.indexFilter) nuvSetIndexFilter("");
    // 1 selects the documents radio and kind 301; 0 selects the slots radio and kind 302.
    treeFilterChoice = c.choice;
    EXPECT_EQ(Run([](CWnd& d) { PressEscape(d); }), IDCANCEL);
    EXPECT_EQ(shown.folderFilter, c.indexFilter);
    EXPECT_EQ(shown.radiosEnabled, c.indexFilter);
    // The radio follows treeFilterChoice even when the radios are disabled.
    EXPECT_EQ(shown.choice, c.choice == 1 ? IDC_FILTER_DOCUMENT_FOLDERS : IDC_FILTER_SLOT_FOLDERS);
    EXPECT_EQ(Kind(), c.kind);
}

// Each test is named after its case's name, which must therefore be a valid test name.
INSTANTIATE_TEST_SUITE_P(Folders, FilterOpeningTest,
                         ::testing::Values(OpeningCase{"noIndexFilter", false, 1, 0},
                                           OpeningCase{"foldersWithDocuments", true, 1, 301},
                                           OpeningCase{"foldersWithSlots", true, 0, 302}),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) {
                             return info.param.name;
                         });

// The folder choice and the green colouring take effect as they are clicked; Annuleren takes
// them not back.
TEST_F(FilterDialogTest, FolderChoicesActAtOnce) {
    // With the index filter on, the radios are enabled and can be clicked.
    nuvSetIndexFilter("");
    Run([](CWnd& d) {
        ClickControl(d, IDC_FILTER_SLOT_FOLDERS);
        EXPECT_EQ(Kind(), 302);
        EXPECT_EQ(treeFilterChoice, 0);
        ClickControl(d, IDC_FILTER_DOCUMENT_FOLDERS);
        EXPECT_EQ(Kind(), 301);
        EXPECT_EQ(treeFilterChoice, 1);
        ClickControl(d, IDC_FILTER_SLOT_FOLDERS);
        ClickControl(d, IDC_FILTER_GREEN_FOLDERS);
        EXPECT_TRUE(greenFolders);
        // Unchecking the box sets kind 0 and disables the radios; treeFilterChoice keeps the last
        // radio chosen.
        ClickControl(d, IDC_FILTER_FOLDERS);  // off
        EXPECT_EQ(Kind(), 0);
        EXPECT_FALSE(d.GetDlgItem(IDC_FILTER_SLOT_FOLDERS)->GetWidget()->isEnabled());
        ClickControl(d, IDCANCEL);
    });
    EXPECT_EQ(Kind(), 0);
    EXPECT_EQ(treeFilterChoice, 0);
    // The green colouring set by the click is not undone by Annuleren.
    EXPECT_TRUE(greenFolders);
    EXPECT_EQ(Text(nuvGetIndexFilter()), "");  // set at OK only
}

TEST_F(FilterDialogTest, ShowsTheFiltersInForce) {
    // With only a file name filter in force, its box is checked and its edit enabled, while the
    // metadata edit and combo are disabled.
    nuvSetDocumentFileNameFilter("rap*");
    Run([](CWnd& d) { PressEscape(d); });
    EXPECT_TRUE(shown.fileNameOn);
    EXPECT_EQ(shown.fileName, "rap*");
    EXPECT_TRUE(shown.fileNameEnabled);
    EXPECT_FALSE(shown.metaDataOn);
    EXPECT_EQ(shown.metaData, "");
    EXPECT_FALSE(shown.fieldsEnabled);
    // The entries come from the systematics written in SetUp; with no field name set, the first is
    // shown.
    EXPECT_EQ(shown.fields, (std::vector<std::string>{"onderwerp", "plaats", "straat"}));
    EXPECT_EQ(shown.field, "onderwerp");
    EXPECT_FALSE(shown.green);
}

TEST_F(FilterDialogTest, OkSetsWhatWasTypedAndChosen) {
    nuvSetIndexFilter("");
    nuvSetDocumentMetaDataFilterName("plaats");
    EXPECT_EQ(Run([](CWnd& d) {
                  ClickControl(d, IDC_FILTER_FILE_NAME_ON);
                  TypeInto(d, IDC_FILTER_FILE_NAME, "*.pdf");
                  ClickControl(d, IDC_FILTER_METADATA_ON);
                  TypeInto(d, IDC_FILTER_METADATA_VALUE, "Utrecht");
                  // Entry 2 of onderwerp, plaats, straat is straat, which OK stores in place of
                  // plaats.
                  ChooseEntry(d, IDC_FILTER_METADATA_FIELD, 2);
                  ClickControl(d, IDOK);
              }),
              IDOK);
    // The folder box stayed checked, so the index filter keeps the empty text and does not become
    // null.
    EXPECT_EQ(Text(nuvGetIndexFilter()), "");
    EXPECT_EQ(Text(nuvGetDocumentFileNameFilter()), "*.pdf");
    EXPECT_EQ(Text(nuvGetDocumentMetaDataFilter()), "Utrecht");
    EXPECT_EQ(Text(nuvGetDocumentMetaDataFilterName()), "straat");
}

TEST_F(FilterDialogTest, OkWithTheBoxesOffClearsTheFiltersAndKeepsTheFieldName) {
    nuvSetIndexFilter("");
    nuvSetDocumentFileNameFilter("rap*");
    nuvSetDocumentMetaDataFilter("Utrecht");
    nuvSetDocumentMetaDataFilterName("plaats");
    Run([](CWnd& d) {
        // Each click turns a checked box off.
        for (UINT id : {IDC_FILTER_FOLDERS, IDC_FILTER_FILE_NAME_ON, IDC_FILTER_METADATA_ON}) {
            ClickControl(d, id);
        }
        ClickControl(d, IDOK);
    });
    // OK with a box off stores null, not an empty text. The field name stays, since the combo
    // still shows it.
    EXPECT_EQ(nuvGetIndexFilter(), nullptr);
    EXPECT_EQ(nuvGetDocumentFileNameFilter(), nullptr);
    EXPECT_EQ(nuvGetDocumentMetaDataFilter(), nullptr);
    EXPECT_EQ(Text(nuvGetDocumentMetaDataFilterName()), "plaats");
}

// Reopened over a metadata filter, the dialog shows the field the filter tests, so that OK keeps
// testing it; a field the list does not hold shows the first.
TEST_F(FilterDialogTest, ReopenedTheFieldOfTheFilterInForceIsShown) {
    // The second pass names a field the list lacks, so the first entry, onderwerp, is shown and OK
    // stores it.
    for (const auto& [field, kept] :
         {std::pair{"straat", "straat"}, std::pair{"gone", "onderwerp"}}) {
        SCOPED_TRACE(field);
        nuvSetDocumentMetaDataFilter("Utrecht");
        nuvSetDocumentMetaDataFilterName(field);
        Run([](CWnd& d) { ClickControl(d, IDOK); });
        EXPECT_EQ(shown.field, kept);
        EXPECT_EQ(Text(nuvGetDocumentMetaDataFilterName()), kept);
    }
}

TEST_F(FilterDialogTest, ClearAllThenAnnulerenClearsOnlyTheFolderFilter) {
    nuvSetIndexFilter("");
    nuvSetDocumentFileNameFilter("rap*");
    nuvSetDocumentMetaDataFilter("Utrecht");
    greenFolders = true;
    Shown cleared;
    Run([&](CWnd& d) {
        // Clear all unchecks the three boxes, disables their controls and empties their texts. It
        // keeps the combo entries and the green box.
        ClickControl(d, IDC_FILTER_CLEAR_ALL);
        cleared = Note(d);
        ClickControl(d, IDCANCEL);
    });
    EXPECT_FALSE(cleared.folderFilter || cleared.fileNameOn || cleared.metaDataOn);
    EXPECT_FALSE(cleared.radiosEnabled || cleared.fileNameEnabled || cleared.fieldsEnabled);
    EXPECT_EQ(cleared.fileName, "");
    EXPECT_EQ(cleared.metaData, "");
    EXPECT_EQ(cleared.fields.size(), 3u);
    EXPECT_TRUE(cleared.green);
    // The folder filter acts at once, so clearing it is not undone by Annuleren. The file name and
    // metadata texts change only at OK, so they remain.
    EXPECT_EQ(Kind(), 0);
    EXPECT_EQ(Text(nuvGetDocumentFileNameFilter()), "rap*");
    EXPECT_EQ(Text(nuvGetDocumentMetaDataFilter()), "Utrecht");
}

// Texts longer than 511 bytes are cut there, never inside a character.
TEST_F(FilterDialogTest, OkCutsLongTextsToWholeCharacters) {
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";  // 600 bytes
    nuvSetDocumentFileNameFilter(accents.c_str());
    nuvSetDocumentMetaDataFilter(std::string(600, 'x').c_str());
    Run([](CWnd& d) { ClickControl(d, IDOK); });
    // 511 bytes would end inside the last two-byte pair, so the cut falls to 510, keeping 255
    // pairs whole; the text of single-byte 'x' keeps all 511.
    EXPECT_EQ(Text(nuvGetDocumentFileNameFilter()), accents.substr(0, 510));
    EXPECT_EQ(Text(nuvGetDocumentMetaDataFilter()), std::string(511, 'x'));
}

// Document types that use no fields.
class FilterWithoutFieldsTest : public FilterDialogTest {
protected:
    std::string SystematicsText() const override {
        return projectfiles::Systematics({true, 0, 0, ""});
    }
};

// With these document types the combo holds no entry. OK then stores the value with a null field
// name, where plaats was set before.
TEST_F(FilterWithoutFieldsTest, TheMetadataFilterTestsEveryField) {
    nuvSetDocumentMetaDataFilterName("plaats");
    Run([](CWnd& d) {
        ClickControl(d, IDC_FILTER_METADATA_ON);
        TypeInto(d, IDC_FILTER_METADATA_VALUE, "Utrecht");
        ClickControl(d, IDOK);
    });
    EXPECT_TRUE(shown.fields.empty());
    EXPECT_EQ(Text(nuvGetDocumentMetaDataFilter()), "Utrecht");
    EXPECT_EQ(nuvGetDocumentMetaDataFilterName(), nullptr);
}

}  // namespace
