#include "operations/save_copies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "environment_variable.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "operations/element_line.h"
#include "operations/save_job_state.h"
#include "panes/document_list/document_list.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "saving_fixture.h"

namespace {

namespace fs = std::filesystem;

// Mon Dec 14 14:41:37 2026 in UTC.
platform::FileTime FixedClock() {
    return platform::FileTimeFromUnix(1797259297);
}

// A project with the folder Archief below the root Projecten, shown in the list, and the
// saves run as the list runs them: the save dialog answered, the job in its window.
class SaveCopiesTest : public SavingTest {
protected:
    void SetUp() override {
        SavingTest::SetUp();
        SetSaveClock(FixedClock);
        projecten = Folder("Projecten");
        archief = Folder("Archief", projecten);
        ASSERT_NE(CreateMainFrame(), nullptr);
        list = pDocumentList;
    }
    static void SetValue(document* d, const std::string& field, const char* value) {
        for (int i = 0; i < nuvGetDocumentNoElementLines(d); ++i) {
            const ElementLine line = GetElementLine(d, i);
            if (line.isValue && field == line.text) nuvSetDocumentElementLine(d, i, value);
        }
    }
    void Show(void* folder) {
        currentFolder = folder;
        list->SendMessage(ID_UPDATE_COLUMNS);
        list->SendMessage(ID_UPDATE_CONTENT);
    }
    void SelectAll() {
        for (int r = 0; r < list->ListCtrl().GetItemCount(); ++r) {
            list->ListCtrl().SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
        }
        list->UpdateSelection();
    }
    // The folder save of folder into target, the save dialog answered with it.
    void SaveFolder(void* folder, const std::string& target) {
        Show(folder);
        saveFocus = 1;
        prompts.AnswerPaths(fw::PromptKind::SaveFile, {target});
        list->OnSaveDocuments();
    }
    // The selection save of every row of folder, the save dialog answered with chosen.
    void SaveRows(void* folder, const std::string& chosen) {
        Show(folder);
        SelectAll();
        prompts.AnswerPaths(fw::PromptKind::SaveFile, {chosen});
        list->OnSaveDocuments();
    }
    std::string StoredPath(document* d) const { return nuvGetDocumentPath(d); }

    base_index* projecten = nullptr;
    base_index* archief = nullptr;
    CRightView* list = nullptr;
    ScopedEnvironmentVariable zone{"TZ", "UTC"};
};

TEST_F(SaveCopiesTest, TheThreeLogsAfterAFolderSaveAndASelectionSaveOfTwo) {
    document* brief = Doc("brief", "pdf", archief, "inhoud brief", 1);
    SetValue(brief, "onderwerp", "Aanvraag");
    SetValue(brief, "straat", "Kerkstraat 1");
    SetValue(brief, "plaats", "Delft");
    nuvSetDocumentSubIndex(brief, SubFolder("Deel", 0, SubFolder("Dossier", 0)));
    document* kaal = Doc("kaal", "", archief, "inhoud kaal");
    kaal->elementLinks = nullptr;  // no element lines
    fs::create_directories(Path("uit"));
    fs::create_directories(Path("keuze"));
    const std::string uit = Path("uit") + "/";
    const std::string keuze = Path("keuze") + "/";

    SaveFolder(archief, uit + "archief");
    SaveRows(archief, keuze + "brief.pdf;kaal");
    prompts.ExpectAllAnswered();

    EXPECT_EQ(ReadNative(uit + "archief/brief.pdf"), "inhoud brief");
    EXPECT_EQ(ReadNative(uit + "archief/kaal"), "inhoud kaal");
    EXPECT_EQ(ReadNative(keuze + "brief.pdf"), "inhoud brief");
    EXPECT_EQ(ReadNative(keuze + "kaal"), "inhoud kaal");

    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n";
    // The groups and fields in the order of the document's element lines.
    auto entryOfBrief = [&](const std::string& folder) {
        return "\t<savedFile>\n"
               "\t\t<documentID>ID-brief</documentID>\n"
               "\t\t<pathInBaseIndex>Projecten\\Archief</pathInBaseIndex>\n"
               "\t\t<pathInSubIndex>Dossier\\Deel</pathInSubIndex>\n"
               "\t\t<documentPath>" + StoredPath(brief) + "</documentPath>\n"
               "\t\t<documentName>brief.pdf</documentName>\n"
               "\t\t<savedDirectory>" + folder + "</savedDirectory>\n"
               "\t\t<metaInformatie>\n"
               "\t\t\t<complexElement name=\"Adres\">\n"
               "\t\t\t\t<simpleElement name=\"plaats\">Delft</simpleElement>\n"
               "\t\t\t\t<simpleElement name=\"straat\">Kerkstraat 1</simpleElement>\n"
               "\t\t\t</complexElement>\n"
               "\t\t\t<complexElement name=\"Kenmerk\">\n"
               "\t\t\t\t<simpleElement name=\"onderwerp\">Aanvraag</simpleElement>\n"
               "\t\t\t</complexElement>\n"
               "\t\t</metaInformatie>\n"
               "\t\t<savedDateTime>Mon Dec 14 14:41:37 2026\n</savedDateTime>\n"
               "\t</savedFile>\n";
    };
    auto entryOfKaal = [&](const std::string& folder) {
        return "\t<savedFile>\n"
               "\t\t<documentID>ID-kaal</documentID>\n"
               "\t\t<pathInBaseIndex>Projecten\\Archief</pathInBaseIndex>\n"
               "\t\t<documentPath>" + StoredPath(kaal) + "</documentPath>\n"
               "\t\t<documentName>kaal</documentName>\n"
               "\t\t<savedDirectory>" + folder + "</savedDirectory>\n"
               "\t\t<metaInformatie>\n"
               "\t\t</metaInformatie>\n"
               "\t\t<savedDateTime>Mon Dec 14 14:41:37 2026\n</savedDateTime>\n"
               "\t</savedFile>\n";
    };
    // The folder lists its newest document first; the rows show the oldest first.
    const std::string folderEntries = entryOfKaal(uit + "archief/") + entryOfBrief(uit + "archief/");
    const std::string rowEntries = entryOfBrief(keuze) + entryOfKaal(keuze);
    EXPECT_EQ(ReadNative(uit + "saveinfo_local.xml"), head + folderEntries + "\t</savedFiles>\n");
    EXPECT_EQ(ReadNative(keuze + "saveinfo_local.xml"), head + rowEntries + "\t</savedFiles>\n");
    EXPECT_FALSE(fs::exists(uit + "archief/saveinfo_local.xml"));
    const std::string running = platform::ToTextMode(head + folderEntries + rowEntries);
    EXPECT_EQ(Read("saveinfo.bin"), running);
    EXPECT_EQ(Read("saveinfo.xml"), running + "</savedFiles>\r\n");
}

TEST_F(SaveCopiesTest, OneDocumentWritesTheProjectLogsButNoLocalLog) {
    Doc("brief", "pdf", archief, "inhoud");
    fs::create_directories(Path("keuze"));
    SaveRows(archief, Path("keuze") + "/andere naam.pdf");
    EXPECT_EQ(ReadNative(Path("keuze") + "/brief.pdf"), "inhoud");
    EXPECT_FALSE(fs::exists(Path("keuze") + "/andere naam.pdf"));
    EXPECT_FALSE(fs::exists(Path("keuze") + "/saveinfo_local.xml"));
    EXPECT_NE(Read("saveinfo.bin").find("<documentName>brief.pdf</documentName>"), std::string::npos);
    EXPECT_NE(Read("saveinfo.xml").find("<documentName>brief.pdf</documentName>"), std::string::npos);
}

TEST_F(SaveCopiesTest, AFolderSaveRebuildsTheTreeBesideItsLocalLog) {
    Doc("top", "txt", archief, "top");
    base_index* b = Folder("B", archief);
    base_index* c = Folder("C", archief);
    Doc("in b", "txt", b, "b");
    Doc("in c", "txt", Folder("D", c), "d");
    fs::create_directories(Path("uit"));
    // A name ending in a dot gives the folder without it.
    SaveFolder(archief, Path("uit") + "/kopie.");
    const std::string export_ = Path("uit") + "/kopie/";
    EXPECT_EQ(ReadNative(export_ + "top.txt"), "top");
    EXPECT_EQ(ReadNative(export_ + "B/in b.txt"), "b");
    EXPECT_EQ(ReadNative(export_ + "C/D/in c.txt"), "d");
    EXPECT_FALSE(fs::exists(Path("uit") + "/kopie."));
    const std::string local = ReadNative(Path("uit") + "/saveinfo_local.xml");
    EXPECT_NE(local.find("<savedDirectory>" + export_ + "C/D/</savedDirectory>"), std::string::npos);
    EXPECT_NE(local.find("<pathInBaseIndex>Projecten\\Archief\\C\\D</pathInBaseIndex>"), std::string::npos);
}

TEST_F(SaveCopiesTest, ALongFolderTargetIsAskedAboutAndChosenAgain) {
    Doc("brief", "pdf", archief);
    const std::string longTarget = Path(std::string(110, 'l'));
    Show(archief);
    saveFocus = 1;
    prompts.AnswerPaths(fw::PromptKind::SaveFile, {longTarget});
    prompts.AnswerMessage(IDNO);
    prompts.AnswerPaths(fw::PromptKind::SaveFile, {});
    list->OnSaveDocuments();
    prompts.ExpectAllAnswered();
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_NE(prompts.MessageTexts()[0].find("voor de gekozen locatie"), std::string::npos);
    EXPECT_NE(prompts.MessageTexts()[0].find("toch opslaan druk op <JA>, wilt u opnieuw kiezen druk"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(longTarget));
    EXPECT_FALSE(Exists("saveinfo.bin"));
}

TEST_F(SaveCopiesTest, AFailedCopyGetsNoEntryAndIsNamedAtTheEnd) {
    Doc("goed", "pdf", archief);
    Doc("zoek", "pdf", archief, nullptr);  // its stored file is missing
    Doc("", "", archief, nullptr);        // a slot: passed over without a word
    fs::create_directories(Path("keuze"));
    prompts.AllowPlainMessages();
    SaveRows(archief, Path("keuze") + "/goed.pdf");
    prompts.ExpectAllAnswered();
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{"De volgende documenten zijn niet opgeslagen:\n\nzoek.pdf (ID-zoek)"}));
    EXPECT_FALSE(fs::exists(Path("keuze") + "/zoek.pdf"));
    const std::string local = ReadNative(Path("keuze") + "/saveinfo_local.xml");
    EXPECT_NE(local.find("ID-goed"), std::string::npos);
    EXPECT_EQ(local.find("ID-zoek"), std::string::npos);
    EXPECT_EQ(Read("saveinfo.bin").find("ID-zoek"), std::string::npos);
}

TEST_F(SaveCopiesTest, ATakenNameIsReplacedOnlyWhenTheDialogConfirmedIt) {
    fs::create_directories(Path("keuze"));
    const std::string keuze = Path("keuze") + "/";
    WriteNative(keuze + "brief.pdf", "van de gebruiker");
    WriteNative(keuze + "nota.pdf", "ook van de gebruiker");
    Doc("brief", "pdf", archief, "nieuwe brief");
    Doc("nota", "pdf", archief, "nieuwe nota");
    SaveRows(archief, keuze + "brief.pdf");  // confirmed: brief.pdf, not nota.pdf
    EXPECT_EQ(ReadNative(keuze + "brief.pdf"), "nieuwe brief");
    EXPECT_EQ(ReadNative(keuze + "nota.pdf"), "ook van de gebruiker");
    EXPECT_EQ(ReadNative(keuze + "_nota.pdf"), "nieuwe nota");
    const std::string local = ReadNative(keuze + "saveinfo_local.xml");
    EXPECT_NE(local.find("<documentName>_nota.pdf</documentName>"), std::string::npos);
}

TEST_F(SaveCopiesTest, CopiesOfOneNameInOneJobAllStay) {
    // Two versions shown with history on, and two sibling folders of one name.
    Doc("rapport", "pdf", archief, "versie 1");
    Doc("rapport", "pdf", archief, "versie 2");
    nuvSetHistory(true);
    Doc("los", "txt", Folder("Zelfde", archief), "eerste");
    Doc("los", "txt", Folder("Zelfde", archief), "tweede");
    fs::create_directories(Path("uit"));
    SaveFolder(archief, Path("uit") + "/kopie");
    const std::string export_ = Path("uit") + "/kopie/";
    EXPECT_EQ(ReadNative(export_ + "rapport.pdf"), "versie 2");  // the newest comes first
    EXPECT_EQ(ReadNative(export_ + "_rapport.pdf"), "versie 1");
    EXPECT_EQ(ReadNative(export_ + "Zelfde/los.txt") + ReadNative(export_ + "_Zelfde/los.txt"), "eerstetweede");
    const std::string local = ReadNative(Path("uit") + "/saveinfo_local.xml");
    EXPECT_NE(local.find("<documentName>_rapport.pdf</documentName>"), std::string::npos);
    EXPECT_NE(local.find("<savedDirectory>" + export_ + "_Zelfde/</savedDirectory>"), std::string::npos);
}

TEST_F(SaveCopiesTest, FolderAndFileNamesStayInsideTheTarget) {
    Doc("..", "", Folder("..", archief), "punt punt");
    Doc("a\\b", "pdf", Folder("c/d", archief), "schuin");
    fs::create_directories(Path("uit"));
    SaveFolder(archief, Path("uit") + "/kopie");
    const std::string export_ = Path("uit") + "/kopie/";
    EXPECT_EQ(ReadNative(export_ + "_../_.."), "punt punt");
    EXPECT_EQ(ReadNative(export_ + "c_d/a_b.pdf"), "schuin");
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(Path("uit"))) top.push_back(entry.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"kopie", "saveinfo_local.xml"}));
}

TEST_F(SaveCopiesTest, EverySelectedRowIsSavedBeyondTheNinetyNine) {
    for (int i = 0; i < 150; ++i) Doc(("d" + std::to_string(i)).c_str(), "txt", archief, "x");
    fs::create_directories(Path("keuze"));
    SaveRows(archief, Path("keuze") + "/d0.txt");
    ASSERT_EQ(selectedCount, 99);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(Path("keuze"))) copies += entry.path().extension() == ".txt";
    EXPECT_EQ(copies, 150);
}

}  // namespace
