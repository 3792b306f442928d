#include "operations/save_copies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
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
        const char* zone = std::getenv("TZ");
        if (zone) previousZone = zone;
        hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        SetSaveClock(FixedClock);
        projecten = Folder("Projecten");
        archief = Folder("Archief", projecten);
        ASSERT_NE(CreateMainFrame(), nullptr);
        list = pDocumentList;
    }
    void TearDown() override {
        if (hadZone) {
            setenv("TZ", previousZone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        SavingTest::TearDown();
    }

    static void SetValue(document* d, const std::string& field, const char* value) {
        for (int i = 0; i < nuvGetDocumentNoElementLines(d); ++i) {
            simple_element_type* type = nullptr;
            char* text = nullptr;
            char* old = nullptr;
            bool isValue = false;
            nuvGetDocumentElementLine(d, &type, i, &text, &isValue, &old);
            if (isValue && field == text) nuvSetDocumentElementLine(d, i, value);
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
    std::string previousZone;
    bool hadZone = false;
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

}  // namespace
