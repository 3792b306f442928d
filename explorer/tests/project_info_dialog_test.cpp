/*
 * Tests for the project info dialog. SetUp writes a project whose store holds two info texts and
 * three document types, then opens it. Run opens the dialog, records what it showed in `shown`,
 * then runs the test's action. The tests then check the kernel's texts, the store's bytes, and
 * whether sys\12.cpy exists, which the tests treat as the sign that the store was written.
 * userRole must be set before Run, because it decides whether the edits are enabled.
 */
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "dialogs/project_info_dialog.h"
#include "explorer_fixture.h"
#include "framework/controls.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "project_files.h"
#include "res/resource.h"

namespace {

// What the dialog showed when it opened.
struct Shown {
    // In the order of kEdits, read when the dialog opened and before the action ran.
    std::vector<std::string> texts;  // name, code, department
    // Read from the name edit alone.
    bool editable = false;
    // The systematics list box entries in list order, empty separator lines included.
    std::vector<std::string> lines;
};

// Same order as the kernel's slots 0, 1 and 2 and as ProjectInfo's result.
constexpr UINT kEdits[] = {IDC_INFO_PROJECT_NAME, IDC_INFO_PROJECT_CODE, IDC_INFO_DEPARTMENT};

class ProjectInfoTest : public ExplorerTest {
protected:
    // Three document types, the third without documents; "nota" is stored twice, so that one
    // copy is superseded by the other.
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteProject();
        Write("template\\_7.xml", projectfiles::Systematics({true, 2, 3, ""}));
        // Type1 has two documents, which gives the "2 documents, 1 originelen, 1 backup kopieen"
        // lines; Type2 has none.
        std::string store =
            projectfiles::Store({{"UID_00000001", "Archief"}},
                                {{"Type0", "UID_00000002", "00000001", "brief", "UID_00000001"},
                                 {"Type1", "UID_00000003", "00000002", "nota", "UID_00000001"},
                                 {"Type1", "UID_00000004", "00000003", "nota", "UID_00000001"}});
        // The two comment lines go right after the store's first line, for slots 0 and 2 only, so
        // slot 1 (the code) opens empty; they end in "\n", unlike the lines the dialog writes.
        store.insert(
            store.find('\n') + 1,
            "<!--  ProjectInfo 0=\"Archief Noord\"-->\n<!--  ProjectInfo 2=\"Dienst Wonen\"-->\n");
        Write("sys\\12.xml", store);
        // Must follow the writes, so the kernel loads these files.
        OpenProject();
    }

    // Returns DoModal's result. The callback fills `shown` before `act`, so `shown` holds the
    // opening state even when `act` types into the edits.
    int Run(const std::function<void(CWnd&)>& act) {
        ModalDialogs dialogs;
        dialogs.Then([&](CWnd* dialog) {
            for (UINT id : kEdits) shown.texts.push_back(dialog->GetDlgItemText(id));
            shown.editable = dialog->GetDlgItem(IDC_INFO_PROJECT_NAME)->GetWidget()->isEnabled();
            CListBox* list = fw::BoundControl<CListBox>(dialog, IDC_INFO_SYSTEMATICS);
            for (int i = 0; i < list->GetCount(); ++i) shown.lines.push_back(list->GetText(i));
            act(*dialog);
        });
        CInfo info;
        return info.DoModal();
    }

    // Copies the kernel's three texts into strings at once.
    static std::vector<std::string> ProjectInfo() {
        char* info[3];
        nuvGetProjectInfo(&info[0], &info[1], &info[2]);
        return {info[0], info[1], info[2]};
    }

    Shown shown;
};

TEST_F(ProjectInfoTest, ShowsTheTextsAndTheSystematicsWithTheCountsOfEachType) {
    // Escape closes the dialog unchanged, so only what it showed is checked.
    Run([](CWnd& d) { PressEscape(d); });
    // The empty middle text is slot 1, which the store lacks.
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Archief Noord", "", "Dienst Wonen"}));
    // The element types in the kernel's list order, the newest first.
    const std::string group = "   Kenmerk (Kenmerk)";
    const std::string field = "      onderwerp (onderwerp)";
    const std::string address = "   Adres (Adres)";
    const std::vector<std::string> expected = {
        "Hoofdindex:  Projectmappen",
        group,
        field,
        "",
        "Subindex 1:  Index 0",
        group,
        field,
        "",
        "Subindex 2:  Index 1",
        group,
        field,
        "",
        "//   1 documents",
        "//   1 originelen, 0 backup kopieen",
        "Documenttype 1:  Documenttype 0",
        group,
        field,
        "",
        "//   2 documents",
        "//   1 originelen, 1 backup kopieen",
        "Documenttype 2:  Documenttype 1",
        address,
        "      plaats (plaats)",
        "      straat (straat)",
        group,
        field,
        "",
        "//   0 documents",
        "//   0 originelen, 0 backup kopieen",
        "Documenttype 3:  Documenttype 2",
        address,
        "      plaats (plaats)",
        "      straat (straat)",
        group,
        field,
        "",
    };
    EXPECT_EQ(shown.lines, expected);
}

// An ordinary user sees the texts greyed out; OK sets them again as shown and writes nothing.
TEST_F(ProjectInfoTest, AnOrdinaryUsersOkLeavesTheStoreAlone) {
    // Role 2 disables the edits, as the EXPECT_FALSE below checks.
    userRole = 2;
    const std::string before = Read("sys\\12.xml");
    EXPECT_EQ(Run([](CWnd& d) { ClickControl(d, IDOK); }), IDOK);
    EXPECT_FALSE(shown.editable);
    EXPECT_EQ(ProjectInfo(), (std::vector<std::string>{"Archief Noord", "", "Dienst Wonen"}));
    EXPECT_EQ(Read("sys\\12.xml"), before);
    EXPECT_FALSE(Exists("sys\\12.cpy"));
}

// An administrator's texts are stored at once as typed, cut to 254 bytes, but for a double
// quote, which would end the text in the store and becomes a single quote.
TEST_F(ProjectInfoTest, AnAdministratorsTextsAreWrittenAsTyped) {
    userRole = 1;
    // 300 bytes, which is cut to the 254 expected below.
    const QString code(300, QLatin1Char('c'));
    Run([&](CWnd& d) {
        TypeInto(d, IDC_INFO_PROJECT_NAME, "Het \"grote\" archief -- R&D <2024> -");
        TypeInto(d, IDC_INFO_PROJECT_CODE, code);
        TypeInto(d, IDC_INFO_DEPARTMENT, "Smit & Zonen");
        ClickControl(d, IDOK);
    });
    EXPECT_TRUE(shown.editable);
    const std::vector<std::string> stored = {"Het 'grote' archief -- R&D <2024> -",
                                             std::string(254, 'c'), "Smit & Zonen"};
    EXPECT_EQ(ProjectInfo(), stored);
    const std::string store = Read("sys\\12.xml");
    for (std::size_t slot = 0; slot < stored.size(); ++slot) {
        // Written slot lines end in "\r\n".
        const std::string line =
            "<!--  ProjectInfo " + std::to_string(slot) + "=\"" + stored[slot] + "\"-->\r\n";
        EXPECT_NE(store.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(Exists("sys\\12.cpy"));
    // Loading the written store again and reading the same texts shows that they came from the
    // file, not just from memory.
    nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false, true, nullptr);
    EXPECT_EQ(ProjectInfo(), stored);
}

// Texts the store holds but a user could not type so: a single quote where a double one was
// typed, bytes of Windows-1252, and the longest text a slot holds.
class StoredTextsTest : public ProjectInfoTest {
protected:
    void SetUp() override {
        ProjectInfoTest::SetUp();
        // Set through the kernel and not the dialog, so a single quote and 255 bytes can be
        // stored, which typing cannot produce.
        nuvSetProjectInfo(kQuoted, kLongest.c_str(), kWindowsBytes);
        userRole = 1;
        // Snapshot taken after the texts are set, so each test compares against this stored state.
        storeBefore = Read("sys\\12.xml");
    }

    static constexpr char kQuoted[] = "Archief 'Noord'";
    static constexpr char kWindowsBytes[] = "Dienst W\xE9nen";
    // One byte longer than the 254 that a typed text is cut to.
    const std::string kLongest = std::string(255, 'c');
    std::string storeBefore;
};

struct UnchangedCase {
    const char* name;
    std::function<void(CWnd&)> type;  // before OK
};

// Lets gtest print a case by its name.
void PrintTo(const UnchangedCase& c, std::ostream* out) {
    *out << c.name;
}

class UnchangedTextsTest : public StoredTextsTest,
                           public ::testing::WithParamInterface<UnchangedCase> {};

// OK writes nothing where no text changed as the store keeps it, however the edits were used.
TEST_P(UnchangedTextsTest, AnAdministratorsOkWritesNothing) {
    EXPECT_EQ(Run([](CWnd& d) {
                  // Types, then presses OK, so the only thing checked is what OK does with the
                  // edits' final texts.
                  GetParam().type(d);
                  ClickControl(d, IDOK);
              }),
              IDOK);
    EXPECT_TRUE(shown.editable);
    // The 255-byte text is not cut and the Windows-1252 byte is kept, because neither edit was
    // changed.
    EXPECT_EQ(ProjectInfo(), (std::vector<std::string>{kQuoted, kLongest, kWindowsBytes}));
    EXPECT_EQ(Read("sys\\12.xml"), storeBefore);
    EXPECT_FALSE(Exists("sys\\12.cpy"));
}

// In each case the name edit ends equal to the stored text: double quotes typed become the stored
// single ones, and a change followed by a change back leaves only the last text.
INSTANTIATE_TEST_SUITE_P(
    Edits, UnchangedTextsTest,
    ::testing::Values(
        UnchangedCase{"nothingTyped", [](CWnd&) {}},
        UnchangedCase{"typedAgain",
                      [](CWnd& d) { TypeInto(d, IDC_INFO_PROJECT_NAME, "Archief 'Noord'"); }},
        UnchangedCase{"doubleQuotesForTheSingle",
                      [](CWnd& d) { TypeInto(d, IDC_INFO_PROJECT_NAME, "Archief \"Noord\""); }},
        UnchangedCase{"changedAndChangedBack",
                      [](CWnd& d) {
                          TypeInto(d, IDC_INFO_PROJECT_NAME, "Archief Zuid");
                          TypeInto(d, IDC_INFO_PROJECT_NAME, "Archief 'Noord'");
                      }}),
    [](const ::testing::TestParamInfo<UnchangedCase>& info) { return info.param.name; });

// A changed text is written; the texts left alone keep their bytes and their length.
TEST_F(StoredTextsTest, OneChangedTextIsWrittenAndTheOthersKeepTheirBytes) {
    Run([](CWnd& d) {
        // Only the name edit changes; the other two keep their stored bytes.
        TypeInto(d, IDC_INFO_PROJECT_NAME, "Archief Zuid");
        ClickControl(d, IDOK);
    });
    // kLongest keeps all 255 bytes, more than a typed text could hold.
    const std::vector<std::string> stored = {"Archief Zuid", kLongest, kWindowsBytes};
    EXPECT_EQ(ProjectInfo(), stored);
    EXPECT_TRUE(Exists("sys\\12.cpy"));
    // Loads the written file again, as in the administrator test.
    nuvSetFile(Path("template\\_7.xml").c_str(), Path("sys\\12.xml").c_str(), false, true, nullptr);
    EXPECT_EQ(ProjectInfo(), stored);
}

TEST_F(ProjectInfoTest, EscapeSetsNothing) {
    userRole = 1;
    EXPECT_EQ(Run([](CWnd& d) {
                  TypeInto(d, IDC_INFO_PROJECT_NAME, "Anders");
                  // Escape after typing must drop the typed text.
                  PressEscape(d);
              }),
              IDCANCEL);
    // Slot 0, the one that was typed into, still holds its stored text.
    EXPECT_EQ(ProjectInfo().front(), "Archief Noord");
    EXPECT_FALSE(Exists("sys\\12.cpy"));
}

}  // namespace
