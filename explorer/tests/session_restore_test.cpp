#include "operations/opening/session_restore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <regex>
#include <set>

#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "listed_stored_files.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/progress/progress.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/text_mode.h"

namespace {

const char* const kSystematics =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<nuvXML_NUV_Systematics>\r\n"
    "  <BaseIndexType id=\"Archief\">\r\n"
    "    <description>Archief</description>\r\n"
    "    <startDate/><endDate/><state>active</state><dateLamu/><userLamu/>\r\n"
    "    <complexElements/>\r\n"
    "  </BaseIndexType>\r\n"
    "  <DocumentType id=\"Brief\">\r\n"
    "    <description>Brief</description>\r\n"
    "    <startDate/><endDate/><state>active</state><dateLamu/><userLamu/>\r\n"
    "    <complexElements/>\r\n"
    "  </DocumentType>\r\n"
    "</nuvXML_NUV_Systematics>";

// A project with three documents a, b and c and their stored files. Under variants/ it keeps
// the store with all three (all.xml) and without c (ab.xml); the tests put them in place as
// store, read copy and backup.
class SessionRestoreTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        project = Path("") + "\\";  // the project path as the open holds it
        Write("template/_7.xml", kSystematics);
        platform::CreateDirectories(Path("doc/00/00/00"));
        platform::CreateDirectories(Path("variants"));
        platform::CreateDirectories(Path("sys"));
        OpenStore();
        base_index* folder = nuvInsertBaseIndex("Post", nullptr);
        document* last = nullptr;
        for (const char* name : {"a", "b", "c"}) {
            last = nuvInsertDocument(nuvGetDocumentType(0));
            nuvSetDocumentBaseIndex(last, folder);
            nuvSetDocumentFileName(last, name);
            nuvSetDocumentFileExtension(last, "txt");
            storedFiles[name] = nuvGetDocumentPath(last);
            const std::string bytes = std::string("inhoud van ") + name;
            platform::WriteBinaryFile(storedFiles[name], bytes);
            nuvSetDocumentFileSize(last, std::to_string(bytes.size()).c_str());
        }
        ASSERT_EQ(nuvWriteFile(0, Path("variants/all.xml").c_str(), false), 0);
        nuvRemoveDocument(last);
        ASSERT_EQ(nuvWriteFile(0, Path("variants/ab.xml").c_str(), false), 0);
        Write("doc/conversions.bin", "record of the last session");
        Write("doc/conversions.rbn", "record at its start");
        Write("doc/conversions.xml", "log of the last session");
        Write("doc/conversions.rxm", "log at its start");
    }

    void OpenStore() {
        nuvSetFile((project + "template\\_7.xml").c_str(), (project + "sys\\12.xml").c_str(), false,
                   true, nullptr);
    }
    void Place(const char* variant, const char* as) {
        platform::CopyFile(Path(std::string("variants/") + variant), Path(std::string("sys/") + as),
                           false);
    }
    // The variant cut off halfway, as a killed copy or a full disk leaves it.
    void PlaceCut(const char* variant, const char* as) {
        const std::string bytes = Read(std::string("variants/") + variant);
        Write(std::string("sys/") + as, bytes.substr(0, bytes.size() / 2));
    }
    std::string ReadFile(const std::string& path) const {
        std::string bytes;
        platform::ReadBinaryFile(path, bytes);
        return bytes;
    }
    // The file names of the documents in the store on disk.
    std::set<std::string> StoreDocuments() {
        OpenStore();
        std::set<std::string> names;
        for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) {
            names.insert(nuvGetDocumentFileName(d));
        }
        return names;
    }
    void Ask() {
        DummyDualCallback progress;
        AskRestorePreviousSession(project, ownSession, progress);
    }

    std::string project;
    std::map<std::string, std::string> storedFiles;
    session* ownSession = nullptr;
};

TEST(RestoreQuestionTest, DatedFromLocalTime) {
    std::tm local{};
    local.tm_year = 2014 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    const platform::FileTime time = platform::FileTimeFromUnix(std::mktime(&local));
    EXPECT_EQ(RestoreQuestionText(time), "Wilt u de vorige sessie van 4-3-2014 om 9:05 herstellen?");
    EXPECT_EQ(RestoreQuestionText(0), "Wilt u de vorige sessie herstellen?");
}

// What the previous session wrote stays in a store kept beside the store: the restore puts the
// store back, and says where the store it replaced is.
TEST_F(SessionRestoreTest, YesWithIdenticalCopiesDropsThePreviousSessionsAdditions) {
    Place("all.xml", "12.xml");  // the previous session added c
    Place("ab.xml", "12.xml~");
    Place("ab.xml", "12.rcp");
    prompts.AnswerMessage(IDYES);
    prompts.AnswerMessage(IDOK);
    Ask();

    ASSERT_EQ(prompts.Shown().size(), 2u);
    const std::regex keptText(
        "Het NUV .*sys/12.xml zoals het was voordat de vorige sessie werd "
        "hersteld, is bewaard als (.*sys/12\\.ander-programma-.*\\.xml): "
        "wat na het begin van die sessie werd weggeschreven, staat daarin\\.");
    std::smatch kept;
    ASSERT_TRUE(std::regex_match(prompts.Shown()[1].text, kept, keptText))
        << prompts.Shown()[1].text;
    EXPECT_EQ(ReadFile(kept[1].str()), Read("variants/all.xml"));
    EXPECT_EQ(prompts.Shown()[0].type, MB_YESNO);
    EXPECT_TRUE(std::regex_match(
        prompts.Shown()[0].text,
        std::regex("Wilt u de vorige sessie van \\d+-\\d+-\\d{4} om \\d+:\\d\\d herstellen\\?")));
    EXPECT_NE(ownSession, nullptr);
    EXPECT_EQ(Read("sys/12.xml~"), Read("sys/12.xml"));
    EXPECT_EQ(Read("sys/12.cpy"), Read("sys/12.xml"));
    EXPECT_EQ(Read("doc/conversions.bin"), "record at its start");
    EXPECT_EQ(Read("doc/conversions.xml"), "log at its start");
    EXPECT_EQ(StoreDocuments(), (std::set<std::string>{"a", "b"}));
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(ReadFile(storedFiles[name]), std::string("inhoud van ") + name) << name;
    }
}

// The stored file of a document the restore leaves out is emptied once no copy of the store on
// disk lists it: the backup is renewed from the restored store and the read copy is gone first.
TEST_F(SessionRestoreTest, DocumentsInOnlyOneCopyLoseTheirStoredFilesOnceNoCopyListsThem) {
    struct Case {
        const char* backup;
        const char* readCopy;
    };
    for (const Case& c : {Case{"ab.xml", "all.xml"}, Case{"all.xml", "ab.xml"}}) {
        SCOPED_TRACE(std::string("backup ") + c.backup + ", read copy " + c.readCopy);
        Place(c.backup, "12.xml");  // the previous session wrote nothing
        Place(c.backup, "12.xml~");
        Place(c.readCopy, "12.rcp");
        platform::WriteBinaryFile(storedFiles["c"], "inhoud van c");
        prompts.AnswerMessage(IDYES);
        Ask();
        EXPECT_EQ(StoreDocuments(), (std::set<std::string>{"a", "b"}));
        EXPECT_EQ(ReadFile(storedFiles["a"]), "inhoud van a");
        EXPECT_TRUE(platform::FileExists(storedFiles["c"]));
        EXPECT_EQ(ReadFile(storedFiles["c"]), "");
        EXPECT_FALSE(Exists("sys/12.rcp"));
        EXPECT_EQ(ListedWithoutWholeFile(Path("")), std::vector<std::string>{});
    }
}

// Nor is a stored file emptied that is reached through a link, whatever step of the way the
// link stands at (a project copied with its links, or a folder pointing into another project):
// the file it leads to lies outside the project and keeps its bytes. A stored file that is a link
// itself is named to the user.
TEST_F(SessionRestoreTest, NoFileReachedThroughALinkIsEmptied) {
    const std::string c = platform::NativePath(storedFiles["c"].substr(project.size()));
    for (const std::string& link : {std::string("doc"), std::string("doc/00"),
                                    std::string("doc/00/00"), std::string("doc/00/00/00"), c}) {
        for (const char* backup : {"ab.xml", "all.xml"}) {
            SCOPED_TRACE(link + ", backup " + backup);
            std::filesystem::remove_all(Path("doc"));
            std::filesystem::remove_all(Path("elders"));
            for (const auto& [name, file] : storedFiles) {
                platform::CreateDirectories(platform::FolderOf(file));
                platform::WriteBinaryFile(file, "inhoud van " + name);
            }
            std::filesystem::create_directories(
                std::filesystem::path(Path("elders/" + link)).parent_path());
            std::filesystem::rename(Path(link), Path("elders/" + link));
            std::filesystem::create_symlink(Path("elders/" + link), Path(link));
            Place(backup, "12.xml");
            Place(backup, "12.xml~");
            Place(backup == std::string("ab.xml") ? "all.xml" : "ab.xml", "12.rcp");
            prompts.AnswerMessage(IDYES);
            if (link == c) prompts.AnswerMessage(IDOK);
            Ask();
            EXPECT_EQ(StoreDocuments(), (std::set<std::string>{"a", "b"}));
            EXPECT_EQ(Read("elders/" + c), "inhoud van c");
            if (link != c) continue;
            EXPECT_EQ(prompts.MessageTexts().back(),
                      "Deze bestanden van verwijderde documenten zijn niet geleegd, want onder hun "
                      "naam staat geen gewoon bestand, maar een symbolische koppeling, een pipe of "
                      "een map:\n\n" +
                          Path(c) + "\n");
        }
    }
}

// Where doc is a link to a real folder of the project's own (the stored files on another disk),
// the restore puts the conversions record back there and empties there the stored file of the
// document it leaves out.
TEST_F(SessionRestoreTest, TheRestoreWorksInTheFolderALinkAtDocLeadsTo) {
    QTemporaryDir elsewhere;
    const std::string stukken = QFile::encodeName(elsewhere.path()).toStdString() + "/stukken";
    std::filesystem::rename(Path("doc"), stukken);
    std::filesystem::create_directory_symlink(stukken, Path("doc"));
    Place("ab.xml", "12.xml");  // the previous session read c and wrote nothing
    Place("ab.xml", "12.xml~");
    Place("all.xml", "12.rcp");
    prompts.AnswerMessage(IDYES);
    Ask();
    EXPECT_EQ(StoreDocuments(), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(ReadFile(stukken + "/conversions.bin"), "record at its start");
    EXPECT_EQ(ReadFile(stukken + "/conversions.xml"), "log at its start");
    const std::string c = platform::NativePath(storedFiles["c"].substr(project.size() + 3));
    EXPECT_TRUE(std::filesystem::exists(stukken + c));
    EXPECT_EQ(ReadFile(stukken + c), "");
    EXPECT_EQ(ReadFile(storedFiles["a"]), "inhoud van a");
    EXPECT_TRUE(std::filesystem::is_symlink(Path("doc")));
}

TEST_F(SessionRestoreTest, NoKeepsTheStoreAndRenewsTheBackup) {
    Place("all.xml", "12.xml");
    Place("ab.xml", "12.xml~");
    Place("ab.xml", "12.rcp");
    prompts.AnswerMessage(IDNO);
    Ask();
    EXPECT_EQ(ownSession, nullptr);
    EXPECT_EQ(Read("sys/12.xml"), Read("variants/all.xml"));
    EXPECT_EQ(Read("sys/12.xml~"), Read("variants/all.xml"));
    EXPECT_EQ(Read("doc/conversions.bin"), "record of the last session");
    EXPECT_EQ(ReadFile(storedFiles["c"]), "inhoud van c");
}

// A progress window that notes each repaint: whether it shows the busy display, and how many
// messages had been shown by then.
class RepaintLog : public ProgressWindowState {
public:
    explicit RepaintLog(const ScriptedPrompts& prompts) : m_prompts(prompts) {}
    void Repaint() override {
        ProgressWindowState::Repaint();
        log.push_back(std::string(busy ? "busy" : "idle") + " after " +
                      std::to_string(m_prompts.Shown().size()));
    }
    std::vector<std::string> log;

private:
    const ScriptedPrompts& m_prompts;
};

// The restore holds the event loop for seconds, and No reads the store: after either answer
// the open's busy display is painted again once the question is answered, before the work,
// and through it.
TEST_F(SessionRestoreTest, TheBusyDisplayIsRepaintedAfterTheQuestion) {
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        // After Yes nothing is told: the previous session wrote nothing.
        Place(answer == IDYES ? "ab.xml" : "all.xml", "12.xml");
        Place("ab.xml", "12.xml~");
        Place("ab.xml", "12.rcp");
        auto* window = new RepaintLog(prompts);
        DualProgressCallback progress{std::unique_ptr<ProgressWindow>(window)};
        progress.ShowBusy("Loading...");  // as the open shows it
        window->log.clear();
        const std::string question = "busy after " + std::to_string(prompts.Shown().size() + 1);
        prompts.AnswerMessage(answer);
        AskRestorePreviousSession(project, ownSession, progress);
        ASSERT_FALSE(window->log.empty());
        EXPECT_EQ(window->log, std::vector<std::string>(window->log.size(), question));
        const std::set<std::string> kept = answer == IDYES ? std::set<std::string>{"a", "b"}
                                                           : std::set<std::string>{"a", "b", "c"};
        EXPECT_EQ(StoreDocuments(), kept);
    }
}

TEST_F(SessionRestoreTest, MissingStoreComesBackFromTheBackup) {
    Place("ab.xml", "12.xml~");
    Place("ab.xml", "12.rcp");
    prompts.AnswerMessage(IDYES);
    Ask();
    EXPECT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(StoreDocuments(), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(Exists("sys/12.xml~"));
}

// A restore that cannot write a file leaves every file whole, keeps the backup through the
// close and says so.
TEST_F(SessionRestoreTest, RestoreThatCannotWriteKeepsStoreAndBackup) {
    struct Case {
        const char* what;
        std::function<void()> hinder;
        std::size_t fileSizeLimit;
        const char* failedFile;
        const char* cause;
    };
    const Case cases[] = {
        {"a file-size limit", [] {}, 100, "sys/12.xml",
         "het bestand is te groot voor dit bestandssysteem"},
        {"the write copy a folder", [this] { platform::CreateDirectories(Path("sys/12.cpy")); }, 0,
         "sys/12.cpy", "er staat een map met die naam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place("all.xml", "12.xml");
        Place("ab.xml", "12.xml~");
        Place("ab.xml", "12.rcp");
        c.hinder();
        const std::size_t shownBefore = prompts.MessageTexts().size();
        prompts.AnswerMessage(IDYES);
        prompts.AnswerMessage(IDOK);  // where the store the previous session wrote is kept
        prompts.AnswerMessage(IDOK);
        {
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
            Ask();
        }
        if (c.fileSizeLimit) {
            EXPECT_EQ(Read("sys/12.xml"), Read("variants/all.xml"));
        }
        EXPECT_EQ(Read("sys/12.xml~"), Read("variants/ab.xml"));
        EXPECT_FALSE(NUVKernel::GlobalSession::Instance()->RemoveBackupFileOnClose());
        const std::vector<std::string> texts = prompts.MessageTexts();
        // The question, where the store is kept, then what went wrong.
        ASSERT_EQ(texts.size(), shownBefore + 3);
        EXPECT_EQ(texts.back(), "De vorige sessie kon niet worden hersteld, omdat " +
                                    platform::NativePath(project) + c.failedFile +
                                    " niet kon worden geschreven: " + c.cause +
                                    ".\n\nDe reservekopie " + platform::NativePath(project) +
                                    "sys/12.xml~ blijft bewaard; bij de volgende start wordt "
                                    "opnieuw gevraagd of u de vorige sessie wilt herstellen.");
        NUVKernel::GlobalSession::Instance()->SetRemoveBackupFileOnClose(true);
    }
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(ReadFile(storedFiles[name]), std::string("inhoud van ") + name) << name;
    }
}

// Only a file that reads whole takes the place of another: a damaged store is not copied over
// the backup, and a restore whose backup or read copy is damaged copies and empties nothing.
// One message names the damaged file, and the backup stays through the close.
TEST_F(SessionRestoreTest, DamagedStoresReplaceNothing) {
    struct Case {
        const char* what;
        const char* cut;  // the file cut off halfway
        int answer;
        const char* told;  // what the message says before the backup's fate
    };
    const std::string sys = platform::NativePath(project) + "sys/";
    const Case cases[] = {
        {"no, the store cut", "12.xml", IDNO,
         "Het NUV {} kan niet volledig worden gelezen; het is niet over de reservekopie "
         "gekopieerd."},
        {"yes, the backup cut", "12.xml~", IDYES,
         "De vorige sessie kon niet worden hersteld: {} kan niet volledig worden gelezen; er is "
         "niets gekopieerd of geleegd."},
        {"yes, the read copy cut", "12.rcp", IDYES,
         "De vorige sessie kon niet worden hersteld: {} kan niet volledig worden gelezen; er is "
         "niets gekopieerd of geleegd."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place("all.xml", "12.xml");  // the previous session added c
        Place("ab.xml", "12.xml~");
        Place("all.xml", "12.rcp");  // so that the restore would empty c's stored file
        Place("ab.xml", "12.cpy");
        PlaceCut(std::string(c.cut) == "12.xml~" ? "ab.xml" : "all.xml", c.cut);
        std::map<std::string, std::string> before;
        for (const char* file : {"sys/12.xml", "sys/12.xml~", "sys/12.rcp", "sys/12.cpy",
                                 "doc/conversions.bin", "doc/conversions.xml"}) {
            before[file] = Read(file);
        }
        const std::size_t shownBefore = prompts.MessageTexts().size();
        prompts.AnswerMessage(c.answer);
        prompts.AnswerMessage(IDOK);
        Ask();

        for (const auto& [file, bytes] : before) EXPECT_EQ(Read(file), bytes) << file;
        for (const char* name : {"a", "b", "c"}) {
            EXPECT_EQ(ReadFile(storedFiles[name]), std::string("inhoud van ") + name) << name;
        }
        EXPECT_FALSE(NUVKernel::GlobalSession::Instance()->RemoveBackupFileOnClose());
        prompts.ExpectAllAnswered();
        const std::vector<std::string> texts = prompts.MessageTexts();
        EXPECT_EQ(texts.size(), shownBefore + 2);  // the question, then the damaged file
        std::string told = c.told;
        told.replace(told.find("{}"), 2, sys + c.cut);
        EXPECT_EQ(texts.back(), told + "\n\nDe reservekopie " + sys +
                                    "12.xml~ blijft bewaard; bij de volgende start wordt opnieuw "
                                    "gevraagd of u de vorige sessie wilt herstellen.");
        NUVKernel::GlobalSession::Instance()->SetRemoveBackupFileOnClose(true);
    }
}

// A crash left the backup, then the store went. Declining the restore must not cost the
// backup: the open then reads no store, and the close writes nothing over it.
TEST_F(SessionRestoreTest, NoWithTheStoreMissingKeepsTheBackupThroughTheClose) {
    Place("all.xml", "12.xml~");
    prompts.AnswerMessage(IDNO);
    Ask();
    EXPECT_FALSE(Exists("sys/12.xml"));
    EXPECT_EQ(Read("sys/12.xml~"), Read("variants/all.xml"));

    OpenStore();
    EXPECT_EQ(nuvWriteFile(0, nullptr, false), -1);
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    global->Set12File(project + "sys\\12.xml", false);
    global->Remove12FileName();
    EXPECT_FALSE(Exists("sys/12.xml"));
    EXPECT_FALSE(Exists("sys/12.cpy"));
    EXPECT_EQ(Read("sys/12.xml~"), Read("variants/all.xml"));
}

TEST_F(SessionRestoreTest, NoBackupAndNoStoreEndsWithTheFullPath) {
    prompts.AnswerMessage(IDOK);
    try {
        Ask();
        FAIL() << "the process did not end";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    ASSERT_EQ(prompts.Shown().size(), 1u);
    // The path as the file system spells it.
    EXPECT_EQ(prompts.Shown()[0].text,
              "Kan bestand " + platform::NativePath(project) + "sys/12.xml niet vinden!");
    EXPECT_EQ(prompts.Shown()[0].type, MB_OK);
    EXPECT_FALSE(Exists("sys/12.xml"));
    EXPECT_FALSE(Exists("sys/12.xml~"));
}

}  // namespace
