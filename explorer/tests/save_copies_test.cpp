#include "operations/saving/save_copies.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "environment_variable.h"
#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "odd_entries.h"
#include "operations/progress/repaint_timer.h"
#include "operations/saving/save_job_state.h"
#include "operations/texts/element_line.h"
#include "panes/document_list/document_list.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "res/resource.h"
#include "saving_fixture.h"
#include "steady_progress_clock.h"

namespace {

namespace fs = std::filesystem;

// Mon Dec 14 14:41:37 2026 in UTC.
platform::FileTime FixedClock() {
    return platform::FileTimeFromUnix(1797259297);
}

struct QuietBar : SaveJobBar {
    void SetPosition(int) override {}
    void Pump() override {}
};

// The two lines every log begins with, in the log's text mode.
std::string LogHead() {
    return platform::ToTextMode("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n");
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
    // One document, brief.pdf, saved into the folder keuze, which begins the log; answers
    // the path chosen in the save dialog.
    std::string SaveOneDocument() {
        Doc("brief", "pdf", archief, "inhoud");
        fs::create_directories(Out("keuze"));
        const std::string chosen = Out("keuze") + "/brief.pdf";
        SaveRows(archief, chosen);
        return chosen;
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
    // The stored file of d as the system names it, which the logs record.
    std::string StoredPath(document* d) const {
        return platform::NativePath(nuvGetDocumentPath(d));
    }

    // A path in a folder outside the project, where copies may go.
    std::string Out(const std::string& relative) const {
        return outside.filePath(QString::fromStdString(relative)).toStdString();
    }

    QTemporaryDir outside;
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
    fs::create_directories(Out("uit"));
    fs::create_directories(Out("keuze"));
    const std::string uit = Out("uit") + "/";
    const std::string keuze = Out("keuze") + "/";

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

// The save job lets its window repaint whenever a repaint is due: after each document, and
// between the blocks of a large copy, with the bar moving by its bytes.
TEST_F(SaveCopiesTest, TheWindowRepaintsWhileALargeCopyIsMade) {
    struct PumpedBar : SaveJobBar {
        void SetPosition(int step) override { position = step; }
        void Pump() override { pumpedAt.push_back(position); }
        int position = 0;
        std::vector<int> pumpedAt;  // where the bar stood at each pump
    } bar;
    document* big = Doc("groot", "bin", archief, std::string(4 << 16, 'g').c_str());  // 4 blocks
    document* small = Doc("klein", "txt", archief, "inhoud");
    fs::create_directories(Out("keuze"));
    {
        const SteadyProgressClock everyRepaintDue(RepaintTimer::kMilliseconds);
        SaveJob job(bar);
        job.SaveSelection({big, small}, Out("keuze") + "/keuze");
        EXPECT_TRUE(job.NotSaved().empty());
    }
    // The sync at the end may add more, while it lasts.
    ASSERT_GE(bar.pumpedAt.size(), 7u);
    EXPECT_EQ(std::vector<int>(bar.pumpedAt.begin(), bar.pumpedAt.begin() + 7),
              (std::vector<int>{124, 249, 374, 499, 500, 1000, 1000}));
}

TEST_F(SaveCopiesTest, OneDocumentWritesTheProjectLogsButNoLocalLog) {
    Doc("brief", "pdf", archief, "inhoud");
    fs::create_directories(Out("keuze"));
    SaveRows(archief, Out("keuze") + "/andere naam.pdf");
    EXPECT_EQ(ReadNative(Out("keuze") + "/brief.pdf"), "inhoud");
    EXPECT_FALSE(fs::exists(Out("keuze") + "/andere naam.pdf"));
    EXPECT_FALSE(fs::exists(Out("keuze") + "/saveinfo_local.xml"));
    EXPECT_NE(Read("saveinfo.bin").find("<documentName>brief.pdf</documentName>"), std::string::npos);
    EXPECT_NE(Read("saveinfo.xml").find("<documentName>brief.pdf</documentName>"), std::string::npos);
}

TEST_F(SaveCopiesTest, AFolderSaveRebuildsTheTreeBesideItsLocalLog) {
    Doc("top", "txt", archief, "top");
    base_index* b = Folder("B", archief);
    base_index* c = Folder("C", archief);
    Doc("in b", "txt", b, "b");
    Doc("in c", "txt", Folder("D", c), "d");
    fs::create_directories(Out("uit"));
    // A name ending in a dot gives the folder without it.
    SaveFolder(archief, Out("uit") + "/kopie.");
    const std::string export_ = Out("uit") + "/kopie/";
    EXPECT_EQ(ReadNative(export_ + "top.txt"), "top");
    EXPECT_EQ(ReadNative(export_ + "B/in b.txt"), "b");
    EXPECT_EQ(ReadNative(export_ + "C/D/in c.txt"), "d");
    EXPECT_FALSE(fs::exists(Out("uit") + "/kopie."));
    const std::string local = ReadNative(Out("uit") + "/saveinfo_local.xml");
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
    fs::create_directories(Out("keuze"));
    prompts.AllowPlainMessages();
    SaveRows(archief, Out("keuze") + "/goed.pdf");
    prompts.ExpectAllAnswered();
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{"De volgende documenten zijn niet opgeslagen:\n\nzoek.pdf "
                                        "(ID-zoek): het bestand in het NUV ontbreekt"}));
    EXPECT_FALSE(fs::exists(Out("keuze") + "/zoek.pdf"));
    const std::string local = ReadNative(Out("keuze") + "/saveinfo_local.xml");
    EXPECT_NE(local.find("ID-goed"), std::string::npos);
    EXPECT_EQ(local.find("ID-zoek"), std::string::npos);
    EXPECT_EQ(Read("saveinfo.bin").find("ID-zoek"), std::string::npos);
}

// A copy that cannot be written (here the file-size limit stands in for a full disk) is named
// with its cause, and leaves nothing.
TEST_F(SaveCopiesTest, ACopyThatCannotBeWrittenIsNamedWithItsCause) {
    const std::string big(5000, 'g');
    Doc("groot", "pdf", archief, big.c_str());
    fs::create_directories(Out("keuze"));
    prompts.AllowPlainMessages();
    {
        const FileSizeLimit limit(1000);
        SaveRows(archief, Out("keuze") + "/groot.pdf");
    }
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{"De volgende documenten zijn niet opgeslagen:\n\ngroot.pdf "
                                        "(ID-groot): het bestand is te groot voor dit "
                                        "bestandssysteem"}));
    EXPECT_FALSE(fs::exists(Out("keuze") + "/groot.pdf"));
}

TEST_F(SaveCopiesTest, ATakenNameIsReplacedOnlyWhenTheDialogConfirmedIt) {
    fs::create_directories(Out("keuze"));
    const std::string keuze = Out("keuze") + "/";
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

// A confirmed name that is a link to another file, or a second name of one, takes the copy in
// its place: the other file keeps its bytes.
TEST_F(SaveCopiesTest, AConfirmedNameThatLeadsToAnotherFileTakesTheCopyInItsPlace) {
    fs::create_directories(Out("keuze"));
    const std::string chosen = Out("keuze") + "/brief.pdf";
    Doc("brief", "pdf", archief, "nieuwe brief");
    for (bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a second name");
        fs::remove(chosen);
        WriteNative(Out("eigen.pdf"), "van de gebruiker");
        if (link) {
            fs::create_symlink(Out("eigen.pdf"), chosen);
        } else {
            fs::create_hard_link(Out("eigen.pdf"), chosen);
        }
        SaveRows(archief, chosen);
        EXPECT_EQ(ReadNative(Out("eigen.pdf")), "van de gebruiker");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(chosen)));
        EXPECT_EQ(ReadNative(chosen), "nieuwe brief");
    }
}

TEST_F(SaveCopiesTest, CopiesOfOneNameInOneJobAllStay) {
    // Two versions shown with history on, and two sibling folders of one name.
    Doc("rapport", "pdf", archief, "versie 1");
    Doc("rapport", "pdf", archief, "versie 2");
    nuvSetHistory(true);
    Doc("los", "txt", Folder("Zelfde", archief), "eerste");
    Doc("los", "txt", Folder("Zelfde", archief), "tweede");
    fs::create_directories(Out("uit"));
    SaveFolder(archief, Out("uit") + "/kopie");
    const std::string export_ = Out("uit") + "/kopie/";
    EXPECT_EQ(ReadNative(export_ + "rapport.pdf"), "versie 2");  // the newest comes first
    EXPECT_EQ(ReadNative(export_ + "_rapport.pdf"), "versie 1");
    EXPECT_EQ(ReadNative(export_ + "Zelfde/los.txt") + ReadNative(export_ + "_Zelfde/los.txt"), "eerstetweede");
    const std::string local = ReadNative(Out("uit") + "/saveinfo_local.xml");
    EXPECT_NE(local.find("<documentName>_rapport.pdf</documentName>"), std::string::npos);
    EXPECT_NE(local.find("<savedDirectory>" + export_ + "_Zelfde/</savedDirectory>"), std::string::npos);
}

TEST_F(SaveCopiesTest, FolderAndFileNamesStayInsideTheTarget) {
    Doc("..", "", Folder("..", archief), "punt punt");
    Doc("a\\b", "pdf", Folder("c/d", archief), "schuin");
    fs::create_directories(Out("uit"));
    SaveFolder(archief, Out("uit") + "/kopie");
    const std::string export_ = Out("uit") + "/kopie/";
    EXPECT_EQ(ReadNative(export_ + "_../_.."), "punt punt");
    EXPECT_EQ(ReadNative(export_ + "c_d/a_b.pdf"), "schuin");
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(Out("uit")))
        top.push_back(entry.path().filename().string());
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"kopie", "saveinfo_local.xml"}));
}

TEST_F(SaveCopiesTest, EverySelectedRowIsSavedBeyondTheNinetyNine) {
    for (int i = 0; i < 150; ++i) Doc(("d" + std::to_string(i)).c_str(), "txt", archief, "x");
    fs::create_directories(Out("keuze"));
    SaveRows(archief, Out("keuze") + "/d0.txt");
    ASSERT_EQ(selectedCount, 99);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(Out("keuze")))
        copies += entry.path().extension() == ".txt";
    EXPECT_EQ(copies, 150);
}

// Each entry of a running log between its head and its end whole: begun by its start line, ended
// by its end line, with no other entry's start between; answers how many there are.
int WholeEntries(const std::string& log) {
    const std::string head = LogHead();
    const std::string start = "\t<savedFile>\r\n";
    const std::string end = "\t</savedFile>\r\n";
    EXPECT_EQ(log.rfind(head, 0), 0u);
    int entries = 0;
    for (std::size_t at = head.size(); at < log.size(); ++entries) {
        EXPECT_EQ(log.compare(at, start.size(), start), 0) << "entry " << entries;
        const std::size_t close = log.find(end, at);
        EXPECT_NE(close, std::string::npos) << "entry " << entries;
        if (close == std::string::npos) return -1;
        EXPECT_EQ(log.substr(at + start.size(), close - at - start.size()).find("<savedFile>"),
                  std::string::npos)
            << "entry " << entries;
        at = close + end.size();
    }
    return entries;
}

// A running log that a killed save or another program left damaged is cut back to its last
// whole entry, or to its head, before the next entry; a whole log keeps every byte.
TEST_F(SaveCopiesTest, ADamagedRunningLogIsCutBackToItsLastWholeEntryBeforeTheNext) {
    const std::string chosen = SaveOneDocument();
    const std::string head = LogHead();
    const std::string whole = Read("saveinfo.bin");
    ASSERT_EQ(whole.rfind(head, 0), 0u);
    const std::string entry = whole.substr(head.size());
    struct Case {
        const char* what;
        std::string before;
        std::string kept;
    };
    const std::string withoutReturns = platform::FromTextMode(whole);
    for (const Case& c :
         {Case{"cut inside an entry", whole + entry.substr(0, 40), whole},
          Case{"cut before the last line feed", whole + entry.substr(0, entry.size() - 1), whole},
          Case{"cut inside the head", head.substr(0, 20), head}, Case{"empty", "", head},
          Case{"the head alone", head, head},
          Case{"whole, without carriage returns", withoutReturns, withoutReturns}}) {
        SCOPED_TRACE(c.what);
        Write("saveinfo.bin", c.before);
        Write("saveinfo.xml", "oud");
        SaveRows(archief, chosen);
        EXPECT_EQ(Read("saveinfo.bin"), c.kept + entry);
        EXPECT_EQ(Read("saveinfo.xml"), c.kept + entry + "</savedFiles>\r\n");
    }
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A log whose lines an editor indented with blanks, or ended with blanks, is read as it is:
// every entry stays, and the next one follows them.
TEST_F(SaveCopiesTest, ALogAnEditorReindentedKeepsEveryEntry) {
    for (int i = 0; i < 3; ++i) Doc(("d" + std::to_string(i)).c_str(), "txt", archief, "x");
    fs::create_directories(Out("keuze"));
    const std::string chosen = Out("keuze") + "/d0.txt";
    SaveRows(archief, chosen);
    const std::string whole = Read("saveinfo.bin");
    ASSERT_EQ(WholeEntries(whole), 3);
    const std::string entries = whole.substr(whole.find("\t<savedFile>"));
    struct Case {
        const char* what;
        std::string log;
    };
    for (const Case& c : {Case{"indented with blanks", ReplaceAll(whole, "\t", "    ")},
                          Case{"blanks at the line ends", ReplaceAll(whole, "\r\n", "  \r\n")},
                          Case{"a byte order mark first", "\xEF\xBB\xBF" + whole}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Out("keuze"));
        fs::create_directories(Out("keuze"));
        Write("saveinfo.bin", c.log);
        Write("saveinfo.xml", "oud");
        SaveRows(archief, chosen);
        EXPECT_EQ(Read("saveinfo.bin"), c.log + entries);
        EXPECT_EQ(Read("saveinfo.xml"), c.log + entries + "</savedFiles>\r\n");
    }
}

// A log that is no log of whole entries (without its head, an entry begun inside another, closed
// as saveinfo.xml is, no log at all) is kept aside under a name of its own, whole, and a new log
// is begun, of which saveinfo.xml is a closed copy; the user is told.
TEST_F(SaveCopiesTest, ALogThatCannotBeReadIsKeptAsideAndANewOneBegun) {
    const std::string chosen = SaveOneDocument();
    const std::string whole = Read("saveinfo.bin");
    const std::string head = LogHead();
    const std::string entry = whole.substr(head.size());
    const std::string unfinished = entry.substr(0, entry.rfind("\t</savedFile>"));
    const std::string kept = "saveinfo.onleesbaar-20261214-144137.bin";
    prompts.AllowPlainMessages();
    struct Case {
        const char* what;
        std::string log;
    };
    for (const Case& c : {Case{"without its head", entry + entry},
                          Case{"an entry begun inside another", head + unfinished + entry},
                          Case{"closed", whole + "</savedFiles>\r\n"},
                          Case{"no log", "Dit is geen logboek.\r\n"}}) {
        SCOPED_TRACE(c.what);
        fs::remove(Path(kept));
        Write("saveinfo.bin", c.log);
        Write("saveinfo.xml", "oud");
        const std::size_t shownBefore = prompts.MessageTexts().size();
        SaveRows(archief, chosen);
        EXPECT_EQ(Read(kept), c.log);
        EXPECT_EQ(Read("saveinfo.bin"), whole);
        EXPECT_EQ(Read("saveinfo.xml"), whole + "</savedFiles>\r\n");
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
                  std::vector<std::string>{
                      "Het logboek " + platform::NativePath(Path("saveinfo.bin")) +
                      " kon niet worden gelezen en is bewaard als " +
                      platform::NativePath(Path(kept)) + "; er is een nieuw logboek begonnen."});
    }
}

// Killed once the unreadable log is kept aside, while the new one gets its first entry: the log
// kept aside is whole, saveinfo.xml as it was, and the next save mends the new log.
TEST_F(SaveCopiesTest, ASaveKilledAfterKeepingALogAsideLosesNeither) {
    const std::string chosen = SaveOneDocument();
    const std::string whole = Read("saveinfo.bin");
    const std::string head = LogHead();
    const std::string unreadable = whole.substr(head.size());
    Write("saveinfo.bin", unreadable);
    Write("saveinfo.xml", "oud");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EndAtFileSize(head.size() + 40);  // killed inside the new log's first entry
        QuietBar bar;
        SaveJob(bar).SaveSelection({nuvGetDocumentExisting("brief", "pdf")}, chosen);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string kept = "saveinfo.onleesbaar-20261214-144137.bin";
    EXPECT_EQ(Read(kept), unreadable);
    EXPECT_EQ(Read("saveinfo.bin"), whole.substr(0, head.size() + 40));
    EXPECT_EQ(Read("saveinfo.xml"), "oud");

    SaveRows(archief, chosen);
    EXPECT_EQ(Read(kept), unreadable);
    EXPECT_EQ(Read("saveinfo.bin"), whole);
    EXPECT_EQ(Read("saveinfo.xml"), whole + "</savedFiles>\r\n");
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{});
}

// A save whose log is kept aside by another save, or replaced by an editor, while it runs adds
// its later entries to the log that bears the name, never to the one kept aside.
TEST_F(SaveCopiesTest, EntriesOfASaveRunningMeanwhileReachTheLogOfTheName) {
    const std::string head = LogHead();
    const std::string first = "\t<savedFile>\n\t\t<documentID>1</documentID>\n\t</savedFile>\n";
    const std::string second = "\t<savedFile>\n\t\t<documentID>2</documentID>\n\t</savedFile>\n";
    const std::string third = "\t<savedFile>\n\t\t<documentID>3</documentID>\n\t</savedFile>\n";
    SavedFilesLogs running(saveInfoPath);
    running.AppendToProjectLog(first);
    // An editor writes the log anew, as a file of its own that takes the log's name.
    Write("saveinfo.new", "geen logboek\r\n");
    fs::rename(Path("saveinfo.new"), Path("saveinfo.bin"));
    {
        SavedFilesLogs other(saveInfoPath);
        other.AppendToProjectLog(second);
        other.Finish();
        EXPECT_EQ(other.Problems().size(), 1u);
    }
    running.AppendToProjectLog(third);
    running.Finish();
    EXPECT_EQ(running.Problems(), std::vector<std::string>{});
    const std::string log = head + platform::ToTextMode(second + third);
    EXPECT_EQ(Read("saveinfo.bin"), log);
    EXPECT_EQ(Read("saveinfo.xml"), log + "</savedFiles>\r\n");
    EXPECT_EQ(Read("saveinfo.onleesbaar-20261214-144137.bin"), "geen logboek\r\n");
}

// A save killed while it writes an entry keeps every entry before it, and the next save mends
// the log and its closed copy.
TEST_F(SaveCopiesTest, ASaveKilledInsideAnEntryLosesNoEarlierEntry) {
    std::vector<document*> docs;
    for (int i = 0; i < 40; ++i)
        docs.push_back(Doc(("d" + std::to_string(i)).c_str(), "txt", archief, "x"));
    fs::create_directories(Out("keuze"));
    SaveRows(archief, Out("keuze") + "/d0.txt");
    const std::string before = Read("saveinfo.bin");
    const std::string closedBefore = Read("saveinfo.xml");
    ASSERT_EQ(WholeEntries(before), 40);
    fs::create_directories(Out("tweede"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EndAtFileSize(before.size() + 5000);  // killed when the running log passes the limit
        QuietBar bar;
        SaveJob(bar).SaveSelection(docs, Out("tweede") + "/d0.txt");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string cut = Read("saveinfo.bin");
    ASSERT_EQ(cut.rfind(before, 0), 0u);
    ASSERT_EQ(cut.size(), before.size() + 5000);  // it ends inside an entry
    EXPECT_EQ(Read("saveinfo.xml"), closedBefore);

    int wholeBeforeTheKill = 0;
    for (std::size_t at = 0; (at = cut.find("\t</savedFile>\r\n", at)) != std::string::npos; ++at) {
        ++wholeBeforeTheKill;
    }
    ASSERT_GT(wholeBeforeTheKill, 40);

    SaveRows(archief, Out("keuze") + "/d0.txt");
    const std::string mended = Read("saveinfo.bin");
    EXPECT_EQ(mended.rfind(before, 0), 0u);
    EXPECT_EQ(WholeEntries(mended), wholeBeforeTheKill + 40);
    EXPECT_EQ(Read("saveinfo.xml"), mended + "</savedFiles>\r\n");
}

// Logs that cannot grow on a full disk stay as they were, and the user is told.
TEST_F(SaveCopiesTest, OnAFullDiskTheLogsStayWholeAndTheUserIsTold) {
    const std::string chosen = SaveOneDocument();
    const std::string running = Read("saveinfo.bin");
    const std::string closed = Read("saveinfo.xml");
    const std::string head = LogHead();
    const std::size_t entry = running.size() - head.size();
    const std::string bin = platform::NativePath(Path("saveinfo.bin"));
    const std::string xml = platform::NativePath(Path("saveinfo.xml"));
    prompts.AllowPlainMessages();
    {
        // No room for the entry.
        FileSizeLimit limit(running.size() + 10);
        SaveRows(archief, chosen);
    }
    EXPECT_EQ(Read("saveinfo.bin"), running);
    EXPECT_EQ(Read("saveinfo.xml"), closed);
    {
        // Room for the entry, not for the closed copy with it.
        FileSizeLimit limit(running.size() + entry + 5);
        SaveRows(archief, chosen);
    }
    EXPECT_EQ(Read("saveinfo.bin"), running + running.substr(head.size()));
    EXPECT_EQ(Read("saveinfo.xml"), closed);
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{
                  "Het logboek " + bin +
                      " kon niet (volledig) worden bijgewerkt: het bestand is te groot voor dit "
                      "bestandssysteem. Wat er al in stond, is bewaard.",
                  "Het logboek " + xml +
                      " kon niet worden vernieuwd: het bestand is te groot voor dit "
                      "bestandssysteem. Het vorige is bewaard."}));
}

// The running log grows only in the project's own file. A link under its name (to a user's file
// that begins like a log, or to an empty one) is kept aside under a name of its own, the user's
// file as it was, a new log is begun and the user is told. A second name of a user's file, as a
// copy of the project made with cp -al leaves it, goes on as a log of its own with every entry
// it held, and the user's file keeps its bytes.
TEST_F(SaveCopiesTest, TheRunningLogGrowsOnlyInTheProjectsOwnFile) {
    const std::string chosen = SaveOneDocument();
    const std::string whole = Read("saveinfo.bin");
    const std::string entry = whole.substr(LogHead().size());
    std::string userLines = LogHead();
    for (int i = 1; i <= 100; ++i) userLines += "regel " + std::to_string(i) + "\r\n";
    const std::string user = Path("elders/eigen.bin");
    const std::string kept = "saveinfo.koppeling-20261214-144137.bin";
    fs::create_directories(Path("elders"));
    prompts.AllowPlainMessages();
    const struct Case {
        const char* what;
        std::string userBytes;
        bool link;  // else a second name
        std::string log;
        bool told;
    } cases[] = {
        {"a link to a file that begins like a log", userLines, true, whole, true},
        {"a link to an empty file", "", true, whole, true},
        {"a second name of a log", whole, false, whole + entry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"saveinfo.bin", "saveinfo.xml", kept.c_str()})
            fs::remove(Path(name));
        WriteNative(user, c.userBytes);
        if (c.link) {
            fs::create_symlink(user, Path("saveinfo.bin"));
        } else {
            fs::create_hard_link(user, Path("saveinfo.bin"));
        }
        const std::size_t shownBefore = prompts.MessageTexts().size();
        SaveRows(archief, chosen);
        EXPECT_EQ(ReadNative(user), c.userBytes);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("saveinfo.bin"))));
        EXPECT_EQ(fs::hard_link_count(Path("saveinfo.bin")), 1u);
        EXPECT_EQ(Read("saveinfo.bin"), c.log);
        EXPECT_EQ(Read("saveinfo.xml"), c.log + "</savedFiles>\r\n");
        EXPECT_EQ(fs::is_symlink(Path(kept)), c.link);
        const std::vector<std::string> shown = prompts.MessageTexts();
        const std::vector<std::string> told(shown.begin() + shownBefore, shown.end());
        if (!c.told) {
            EXPECT_EQ(told, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(told,
                  std::vector<std::string>{
                      "Het logboek " + platform::NativePath(Path("saveinfo.bin")) +
                      " is een symbolische koppeling naar een ander bestand en is bewaard "
                      "als " +
                      platform::NativePath(Path(kept)) + "; er is een nieuw logboek begonnen."});
    }
}

// A pipe or a folder under the running log's name is left as it stands: nothing waits, the copy
// is made, and the user is told that the log could not take its entry.
TEST_F(SaveCopiesTest, APipeOrAFolderUnderTheRunningLogsNameIsLeft) {
    Doc("brief", "pdf", archief, "inhoud");
    fs::create_directories(Out("keuze"));
    prompts.AllowPlainMessages();
    for (const OddEntry& c : {kPipe, kFolder}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Path("saveinfo.bin"));
        c.make(Path("saveinfo.bin"), "");
        const std::size_t shownBefore = prompts.MessageTexts().size();
        SaveRows(archief, Out("keuze") + "/brief.pdf");
        EXPECT_EQ(ReadNative(Out("keuze") + "/brief.pdf"), "inhoud");
        EXPECT_EQ(fs::symlink_status(Path("saveinfo.bin")).type(), c.type);
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
                  std::vector<std::string>{"Het logboek " + Path("saveinfo.bin") +
                                           " kon niet (volledig) worden bijgewerkt: " + c.cause +
                                           ". Wat er al in stond, is bewaard."});
    }
}

// The local log is made anew beside the copies: a link or a second name of a user's file under
// its name makes way for it, and the user's file keeps its bytes. A pipe there is not waited
// for: it stays, and the user is told.
TEST_F(SaveCopiesTest, TheLocalLogIsMadeAnewInThePlaceOfWhatStandsThere) {
    Doc("brief", "pdf", archief, "inhoud brief");
    Doc("nota", "txt", archief, "inhoud nota");
    const std::string keuze = Out("keuze") + "/";
    const std::string local = keuze + "saveinfo_local.xml";
    const std::string user = Path("elders/eigen.xml");
    fs::create_directories(Path("elders"));
    prompts.AllowPlainMessages();
    const struct Case {
        const char* what;
        std::function<void()> make;
        bool made;
    } cases[] = {
        {"a link to a user's file", [&] { fs::create_symlink(user, local); }, true},
        {"a second name of a user's file", [&] { fs::create_hard_link(user, local); }, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(local.c_str(), 0600), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(keuze);
        fs::create_directories(keuze);
        WriteNative(user, "van de gebruiker");
        c.make();
        const std::size_t shownBefore = prompts.MessageTexts().size();
        SaveRows(archief, keuze + "brief.pdf;nota.txt");
        EXPECT_EQ(ReadNative(keuze + "nota.txt"), "inhoud nota");
        EXPECT_EQ(ReadNative(user), "van de gebruiker");
        EXPECT_EQ(prompts.MessageTexts().size(), shownBefore + (c.made ? 0 : 1));
        if (!c.made) {
            EXPECT_EQ(fs::symlink_status(local).type(), fs::file_type::fifo);
            continue;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(local)));
        EXPECT_EQ(fs::hard_link_count(local), 1u);
        EXPECT_EQ(ReadNative(local).rfind(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<savedFiles>\n\t<savedFile>", 0),
                  0u);
    }
}

// Nothing is saved into the open project's folder, whatever way leads there: a copy there could
// take the place of a stored file (here a document named 00000002.nuv saved into the folder of
// the stored files, the question before replacing confirmed) or of another file of the project.
// The target is refused with a message, and nothing is written.
TEST_F(SaveCopiesTest, ASaveIntoTheOpenProjectIsRefused) {
    Doc("brief", "pdf", archief, "inhoud brief");
    document* nota = Doc("nota", "txt", archief, "inhoud nota");
    base_index* los = Folder("Los", projecten);
    Doc("00000002", "nuv", los, "ander");
    const std::string stored = StoredPath(nota);
    ASSERT_EQ(platform::FileNameOf(stored, platform::PathForm::Native), "00000002.nuv");
    const std::string storedFolder = platform::FolderOf(stored, platform::PathForm::Native);
    fs::create_directory_symlink(storedFolder, Out("naar-nuv"));
    std::string root = Path("");
    if (root.back() != '/') root += '/';
    prompts.AllowPlainMessages();
    const struct Case {
        const char* what;
        std::function<void()> save;
        std::string target;
    } cases[] = {
        {"a selection into the stored files' folder",
         [&] { SaveRows(los, storedFolder + "00000002.nuv"); }, storedFolder + "00000002.nuv"},
        {"a selection into the project folder", [&] { SaveRows(los, Path("00000002.nuv")); },
         Path("00000002.nuv")},
        {"a selection through a link", [&] { SaveRows(los, Out("naar-nuv/00000002.nuv")); },
         Out("naar-nuv/00000002.nuv")},
        {"a folder", [&] { SaveFolder(archief, Path("kopie")); }, Path("kopie")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t shownBefore = prompts.MessageTexts().size();
        c.save();
        EXPECT_EQ(ReadNative(stored), "inhoud nota");
        EXPECT_FALSE(Exists("saveinfo.bin"));
        EXPECT_FALSE(fs::exists(Path("00000002.nuv")));
        EXPECT_FALSE(fs::exists(Path("kopie")));
        const std::vector<std::string> shown = prompts.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()),
                  std::vector<std::string>{
                      "De documenten kunnen niet in de map van het geopende NUV worden "
                      "opgeslagen: " +
                      c.target + " ligt in " + root +
                      ". Kies voor de kopieen een plaats buiten het NUV."});
    }
    prompts.ExpectAllAnswered();
}

// Two saves at once into the same project keep each entry of either whole.
TEST_F(SaveCopiesTest, TwoSavesAtOnceKeepTheirEntriesWhole) {
    std::vector<document*> docs;
    for (int i = 0; i < 1000; ++i)
        docs.push_back(Doc(("d" + std::to_string(i)).c_str(), "txt", archief, "x"));
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<pid_t> children;
    for (const char* folder : {"een", "twee"}) {
        fs::create_directories(Out(folder));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            char go;
            if (read(barrier[0], &go, 1) != 1) _exit(1);
            QuietBar bar;
            SaveJob(bar).SaveSelection(docs, Out(folder) + "/d0.txt");
            _exit(0);
        }
        children.push_back(child);
    }
    ASSERT_EQ(write(barrier[1], "gg", 2), 2);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    close(barrier[0]);
    close(barrier[1]);
    const std::string running = Read("saveinfo.bin");
    EXPECT_EQ(WholeEntries(running), 2000);
    EXPECT_EQ(Read("saveinfo.xml"), running + "</savedFiles>\r\n");
}

}  // namespace
