// "Bestand bestaat reeds": what it shows of the file and of the document's folders, and the
// answers its buttons and keys leave.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "dialogs/same_file_content.h"
#include "framework/controls.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/same_file_flags.h"
#include "res/resource.h"
#include "saving_fixture.h"

namespace {

// What the dialog showed while it ran.
struct Shown {
    QString caption;
    QString fileName;
    bool equalText = false;
    bool differentText = false;
    std::vector<std::string> lines;
    // -1 stays only if Record never ran, because no modal widget was found.
    int extent = -1;
    int widest = 0;  // the widest line as the list measures it, with the margin
};

class SameFileDialogTest : public SavingTest {
protected:
    // Builds a base folder Projects with child 2014 and sub-index folders Themes (index type 0)
    // with child Water. It files brief.pdf in 2014 and in Water, which gives the two locations the
    // dialog lists.
    void SetUp() override {
        SavingTest::SetUp();
        projects = Folder("Projects");
        year = Folder("2014", projects);
        themes = SubFolder("Themes", 0);
        water = SubFolder("Water", 0, themes);
        doc = Doc("brief", "pdf", year);
        nuvSetDocumentSubIndex(doc, water);
    }

    // Matches the whole label text exactly; a missing label gives null, which Record turns into
    // false.
    static QLabel* Label(QWidget* dialog, const char* text) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == QString::fromUtf8(text)) return label;
        }
        return nullptr;
    }

    // Runs the dialog for doc modally; once it shows, records it and does act to it.
    int Run(int outcome, const std::function<void(QWidget*)>& act, Shown* shown = nullptr) {
        // The zero-delay timer fires only once DoModal's event loop runs, so activeModalWidget is
        // the dialog by then. The lambda's by-reference captures stay valid because DoModal
        // returns only after the dialog closes. The return value is DoModal's result, IDOK or
        // IDCANCEL.
        CSameFileContent dialog(doc, outcome);
        QTimer::singleShot(0, [&] {
            QWidget* widget = QApplication::activeModalWidget();
            if (!widget) return;
            if (shown) Record(dialog, widget, *shown);
            act(widget);
        });
        return dialog.DoModal();
    }

    static void Record(CSameFileContent& dialog, QWidget* widget, Shown& shown) {
        shown.caption = widget->windowTitle();
        shown.fileName = widget->findChild<QLineEdit*>()->text();
        QLabel* equal = Label(widget, "bestaat al in dit NUV en is exact gelijk");
        QLabel* different = Label(widget, "bestaat al in dit NUV maar is verschillend");
        shown.equalText = equal && equal->isVisible();
        shown.differentText = different && different->isVisible();
        // widest is the largest measured line width plus 3, and the test expects the list's
        // horizontal extent to equal it.
        CListBox* list = fw::BoundControl<CListBox>(&dialog, IDC_SAME_FILE_LOCATIONS);
        for (int i = 0; i < list->GetCount(); ++i) {
            shown.lines.push_back(list->GetText(i));
            shown.widest = std::max(shown.widest, list->TextWidth(list->GetText(i)) + 3);
        }
        shown.extent = list->GetHorizontalExtent();
    }

    // Clicks every button whose text matches; with no match, nothing is clicked and the dialog
    // stays open.
    static std::function<void(QWidget*)> Click(const char* text) {
        return [text](QWidget* widget) {
            for (QPushButton* button : widget->findChildren<QPushButton*>()) {
                if (button->text() == QString::fromUtf8(text))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        };
    }
    static std::function<void(QWidget*)> Key(Qt::Key key) {
        return [key](QWidget* widget) { QTest::keyClick(widget, key); };
    }

    // The lines as the per-position functions give them: every folder of every tree in
    // pre-order, three lines for each position of the folder that holds the document.
    void Literal(void* folder, const std::string& index, const std::string& path,
                 std::vector<std::string>& lines) const {
        // One entry of "Map: <path>" and a blank line per time doc appears among the folder's
        // documents, then the children in order with the path extended by a backslash. Water under
        // Themes gives "Map: Themes\Water".
        const std::string here = path + nuvGetIndexListName(folder);
        for (int j = 0; j < nuvGetNoAllDocumentsInSubIndex(folder); ++j) {
            if (nuvGetDocumentInSubIndex(folder, j) == doc) {
                lines.insert(lines.end(), {index, "Map: " + here, ""});
            }
        }
        for (int i = 0; i < nuvGetIndexListNoChildren(folder); ++i) {
            Literal(nuvGetIndexListChild(folder, i), index, here + "\\", lines);
        }
    }
    // Base-index roots come first, then each sub-index type in turn, each labelled "Index: " with
    // its type's description.
    std::vector<std::string> Literal() const {
        std::vector<std::string> lines;
        const std::string base =
            std::string("Index: ") + nuvGetIndexTypeDescription(nuvGetBaseIndexType());
        for (int i = 0; i < nuvGetBaseIndexListNoRootElements(); ++i) {
            Literal(nuvGetBaseIndexListRootElement(i), base, "", lines);
        }
        for (int t = 0; t < nuvGetSubIndexTypeCount(); ++t) {
            sub_index_type* type = nuvGetSubIndexType(t);
            const std::string index = std::string("Index: ") + nuvGetIndexTypeDescription(type);
            for (int i = 0; i < nuvGetSubIndexListNoRootElements(type); ++i) {
                Literal(nuvGetSubIndexListRootElement(type, i), index, "", lines);
            }
        }
        return lines;
    }
    // The lines the dialog lists, built without showing it.
    std::vector<std::string> Listed() const {
        // Creates the dialog without running it, reading the list straight after Create; the null
        // check turns a missing list into no lines.
        CSameFileContent dialog(doc, 1);
        EXPECT_TRUE(dialog.Create(IDD_SAME_FILE));
        std::vector<std::string> lines;
        CListBox* list = fw::BoundControl<CListBox>(&dialog, IDC_SAME_FILE_LOCATIONS);
        for (int i = 0; list && i < list->GetCount(); ++i) lines.push_back(list->GetText(i));
        dialog.DestroyWindow();
        return lines;
    }

    base_index* projects = nullptr;
    base_index* year = nullptr;
    sub_index* themes = nullptr;
    sub_index* water = nullptr;
    document* doc = nullptr;
};

TEST_F(SameFileDialogTest, ShowsTheFileItsOutcomeAndWhereTheDocumentIsFiled) {
    // Index type 0's description is expected to be "Index 0" and the base index's "Projectmappen",
    // each followed by its folder path and a blank line.
    const std::vector<std::string> sixLines = {"Index: Projectmappen", "Map: Projects\\2014", "",
                                               "Index: Index 0",       "Map: Themes\\Water",  ""};
    for (int outcome : {0, 1}) {
        SCOPED_TRACE(outcome);
        Shown shown;
        Run(outcome, Key(Qt::Key_Escape), &shown);
        EXPECT_EQ(shown.caption, QStringLiteral("Bestand bestaat reeds"));
        EXPECT_EQ(shown.fileName, QStringLiteral("brief.pdf"));
        // Outcome 0 must show only the "exactly equal" text, and outcome 1 only the "different"
        // text.
        EXPECT_EQ(shown.equalText, outcome == 0);
        EXPECT_EQ(shown.differentText, outcome == 1);
        EXPECT_EQ(shown.lines, sixLines);
        EXPECT_GT(shown.extent, 0);
        EXPECT_EQ(shown.extent, shown.widest);
    }
}

// Each button sets its own flag and no other, and returns IDOK. Enter acts as "Negeer file".
// Escape and the close box return IDCANCEL with no flag set.
TEST_F(SameFileDialogTest, EachAnswerSetsItsFlagAloneAndClosingSetsNone) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        int result;
        bool ignore, ignoreAll, newVersion, newFile;
    } cases[] = {
        {"Negeer file", Click("Negeer file"), IDOK, true, false, false, false},
        {"Negeer Alle Files", Click("Negeer Alle Files"), IDOK, false, true, false, false},
        {"Nieuwe Versie", Click("Nieuwe Versie"), IDOK, false, false, true, false},
        {"Nieuwe File", Click("Nieuwe File"), IDOK, false, false, false, true},
        {"Enter", Key(Qt::Key_Return), IDOK, true, false, false, false},
        {"Escape", Key(Qt::Key_Escape), IDCANCEL, false, false, false, false},
        {"close box", [](QWidget* widget) { widget->close(); }, IDCANCEL, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSameFileFlags();
        // The previous file's answer goes when the dialog opens; ignore-all stays.
        sameFileNewFile = true;
        EXPECT_EQ(Run(1, c.act), c.result);
        EXPECT_EQ(sameFileIgnore, c.ignore);
        EXPECT_EQ(sameFileIgnoreAll, c.ignoreAll);
        EXPECT_EQ(sameFileNewVersion, c.newVersion);
        EXPECT_EQ(sameFileNewFile, c.newFile);
    }
}

TEST_F(SameFileDialogTest, ADocumentTheFiltersHideIsListedNowhere) {
    // Hiding document type 0 hides doc, so no location is listed and the extent drops to 0, yet
    // the button still sets its flag.
    nuvChangeDocumentTypeState(nuvGetDocumentType(0));
    Shown shown;
    Run(1, Click("Nieuwe Versie"), &shown);
    EXPECT_TRUE(shown.lines.empty());
    EXPECT_EQ(shown.extent, 0);
    EXPECT_TRUE(sameFileNewVersion);
}

// The list scrolls sideways to the whole path, however long.
TEST_F(SameFileDialogTest, APathLongerThanAnyBufferIsShownWhole) {
    // "Map: Projects\2014" is 18 characters, and five 120-character names, each with a backslash,
    // add 605, giving 623.
    base_index* folder = year;
    std::string path = "Map: Projects\\2014";
    for (char c : {'a', 'b', 'c', 'd', 'e'}) {
        const std::string name(120, c);
        folder = Folder(name.c_str(), folder);
        path += "\\" + name;
    }
    nuvSetDocumentBaseIndex(doc, folder);
    ASSERT_GT(path.size(), 600u);
    Shown shown;
    Run(1, Key(Qt::Key_Escape), &shown);
    ASSERT_GE(shown.lines.size(), 2u);
    // Entry 0 is the index line, so entry 1 is the full folder path, with nothing cut off.
    EXPECT_EQ(shown.lines[1], path);
    EXPECT_EQ(shown.extent, shown.widest);
}

// The lines come from one walk of the trees; they are those of asking every folder position by
// position, under every folder filter and with history on and off.
TEST_F(SameFileDialogTest, TheOneWalkListsWhatThePerPositionWalkLists) {
    // Adds an empty folder Leeg, a root Extra, a type-1 folder 2024, and Diep under Water. A
    // second brief.pdf, older, is filed in Oud, Diep and 2024. nota.txt of type 1 is filed in
    // Extra and 2024, and doc is filed in 2024 too.
    base_index* old = Folder("Oud", year);
    Folder("Leeg", projects);
    base_index* extra = Folder("Extra");
    sub_index* other = SubFolder("2024", 1);
    sub_index* deep = SubFolder("Diep", 0, water);
    document* older = Doc("brief", "pdf", old);  // another version of the same file
    nuvSetDocumentSubIndex(older, deep);
    nuvSetDocumentSubIndex(older, other);
    document* otherType = Doc("nota", "txt", extra, "x", 1);
    nuvSetDocumentSubIndex(otherType, other);
    nuvSetDocumentSubIndex(doc, other);
    struct Setting {
        const char* name;
        int filter;
        bool history;
    } settings[] = {{"kind 0", 0, false},
                    {"kind 0, history", 0, true},
                    {"kind 301", 1, false},
                    {"kind 301, history", 1, true}};
    // Listed and Literal both read the member doc, so the loop reassigns it, and shown keeps the
    // original.
    document* const shown = doc;
    for (const Setting& setting : settings) {
        nuvSetFilter(setting.filter);
        nuvSetHistory(setting.history);
        for (document* d : {shown, older, otherType}) {
            doc = d;
            EXPECT_EQ(Listed(), Literal()) << setting.name << ", " << nuvGetDocumentFileName(d);
        }
    }
    // With history on, older's three folders at three lines each make nine.
    doc = older;
    EXPECT_EQ(Listed().size(), 9u);  // Oud, Diep and 2024, with history
    nuvSetHistory(false);
    EXPECT_TRUE(Listed().empty());  // superseded: hidden without history
}

// "Negeer Alle Files" passes over the rest of its batch without asking; the next batch asks.
TEST_F(SameFileDialogTest, IgnoreAllHoldsForOneBatch) {
    // The form is replaced by a no-op and a source file is written. Each add arms a timer that
    // counts a dialog if one appears and clicks the given button. Each batch begins with
    // ResetSameFileFlags and StartAddBatch(2). Its first add is asked and answers "Negeer Alle
    // Files", so its second add is never asked, and two batches ask twice in all.
    SetAddItemForm([] {});
    Write("in/brief.pdf", "inhoud");
    int asked = 0;
    auto add = [&](const char* button) {
        QTimer::singleShot(0, [&, button] {
            QWidget* widget = QApplication::activeModalWidget();
            if (!widget) return;
            ++asked;
            Click(button)(widget);
        });
        AddFileToProject(Path("in/brief.pdf"));
        QApplication::processEvents();  // the timer of a dialog that did not come
    };
    for (int batch = 0; batch < 2; ++batch) {
        ResetSameFileFlags();
        StartAddBatch(2);
        add("Negeer Alle Files");
        add("Nieuwe Versie");
    }
    EXPECT_EQ(asked, 2);
}

}  // namespace
