/*
 * Tests the project open as the start-up runs it. They cover marker files that set the roles and
 * the zip switch, the backups and read copy made before the store is read, and lock warnings. They
 * also cover path-length questions, picking a folder in server mode, restoring an unfinished
 * session, and reading and rewriting view settings. ProjectOpenTest builds on ExplorerTest: Open
 * goes through the main frame and turns an ended process into false, while OpenWithoutWindow runs
 * OpenProject alone. Answers are scripted on the prompts before each open and checked afterwards.
 * A test that opens more than once closes all documents and forgets the kernel session between
 * opens.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/release_log.h"
#include "operations/opening/browse_folder.h"
#include "operations/opening/project_open.h"
#include "operations/opening/settings_file.h"
#include "operations/project/path_length.h"
#include "operations/project/project_state.h"
#include "panes/button_panel.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path.h"

namespace {

using NUVKernel::GlobalSession;

// The whole yes/no question a fresh lock file raises; the lock test compares it with the shown
// text in full, so a change in wording must be made here too.
const char* const kLockWarning =
    "Het door u geselecteerde NUV is mogelijk al geopend door\neen andere gebruiker.\n\n"
    "Indien u zeker weet dat dit niet het geval is kunt u doorgaan\nmet openen van dit NUV.\n\n"
    "Wilt u het NUV openen druk op <JA>, wilt u stoppen druk\nop <NEE>.\n\n"
    "WAARSCHUWING: Het openen van een NUV door meerdere\ngebruikers tegelijk kan leiden tot "
    "verlies van data.";

class ProjectOpenTest : public ExplorerTest {
protected:
    // The open as the start-up runs it; false when it ended the process (always with 0).
    bool Open() {
        try {
            // Returning normally means the program keeps running, even when the open left no
            // project (see the administrators' template check).
            CreateMainFrame(true);
            return true;
        } catch (const ProcessEnded& ended) {
            EXPECT_EQ(ended.exitCode, 0);
            return false;
        }
    }

    // The open's own steps on the working directory, without a window.
    static bool OpenWithoutWindow() {
        // The open reports progress to this receiver; with no window there is nothing to show it
        // in.
        DummyDualCallback progress;
        return ::OpenProject(WorkingDirectoryLocation(), progress);
    }

    // The working directory as the open names files in it.
    std::string Folder() const {
        // The current directory ends in a separator (the dialog test expects Path(...) + "/"),
        // which is dropped so that Folder() + "\\settings.ini" matches the paths the open stores.
        std::string folder = platform::CurrentDirectory();
        folder.pop_back();
        return folder;
    }

    // A folder under the test's folder whose full path has exactly length characters.
    std::string FolderOfLength(std::size_t length) const {
        // Trailing slashes are cut so the length counts a single separator. Example: a
        // 40-character base and length 100 give 59 'p's, and 40 + 1 + 59 = 100; length must be
        // larger than base.size() + 1.
        std::string base = Path("");
        while (!base.empty() && base.back() == '/') base.pop_back();
        std::string name(length - base.size() - 1, 'p');
        std::string folder = base + "/" + name;
        platform::CreateDirectories(folder);
        return folder;
    }

    // The project of WriteProject copied into folder.
    void CopyProjectTo(const std::string& folder) const {
        // The three templates and the store sys\12.xml, which is the file the open reads and backs
        // up.
        for (const char* file : {"template\\_7.xml", "template\\_3.xsd", "template\\10.xsd", "sys\\12.xml"}) {
            // The file's folder under folder is made first so the copy has somewhere to land.
            platform::CreateDirectories(platform::FolderOf(platform::NativePath(folder + "\\" + file)));
            platform::CopyFile(Path(file), folder + "\\" + file, false);
        }
    }

    // The kernel's global session is non-null only while a project is open.
    bool SessionOpen() const { return GlobalSession::Instance()->GetGlobalSession() != nullptr; }
};

TEST_F(ProjectOpenTest, MarkersSetTheRolesAndTheZipSwitch) {
    struct Case {
        std::vector<const char*> markers;
        int userRole, superAdministrator;
        bool zipAllowed;
    };
    // BEHEERDER makes the user role 1, SUPERBEHEERDER also makes superAdministrator 1, and
    // ENABLEZIP only turns on zipping; 2 is the value without a marker.
    const Case cases[] = {
        {{}, 2, 2, false},
        {{"BEHEERDER"}, 1, 2, false},
        {{"SUPERBEHEERDER"}, 1, 1, false},
        {{"BEHEERDER", "SUPERBEHEERDER", "ENABLEZIP"}, 1, 1, true},
        {{"ENABLEZIP"}, 2, 2, true},
    };
    WriteProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markers.size());
        // All three markers are removed first, so each case has exactly its own markers present.
        for (const char* marker : {"BEHEERDER", "SUPERBEHEERDER", "ENABLEZIP"}) platform::DeleteFile(Path(marker));
        for (const char* marker : c.markers) Write(marker, "");
        // The doc folder is removed so that the store-folder check below sees only what this
        // case's open made.
        QDir(QString::fromStdString(Path("doc"))).removeRecursively();
        // The backup left by the previous case is deleted so each case opens as a clean start.
        platform::DeleteFile(Path("sys\\12.xml~"));
        // The previous case's session is dropped so this open reads the project again.
        ForgetKernelSession();
        ASSERT_TRUE(OpenWithoutWindow());
        EXPECT_EQ(userRole, c.userRole);
        EXPECT_EQ(superAdministrator, c.superAdministrator);
        EXPECT_EQ(zipAllowed, c.zipAllowed);
        // Administrators get the store folders.
        EXPECT_EQ(platform::DirectoryExists(Path("doc\\00\\00\\00")), c.userRole == 1);
    }
}

TEST_F(ProjectOpenTest, AFolderIsNoMarker) {
    WriteProject();
    // Folders carrying the marker names, including the template-editor marker, must count for
    // nothing; only files are markers.
    for (const char* marker : {"BEHEERDER", "SUPERBEHEERDER", "ENABLEZIP", "SJABLOONBEHEERDER"}) {
        platform::CreateDirectories(Path(marker));
    }
    // This is checked before the open, with the SJABLOONBEHEERDER folder already in place.
    EXPECT_FALSE(theApp.TemplateEditorRequested());
    ASSERT_TRUE(OpenWithoutWindow());
    EXPECT_EQ(userRole, 2);
    EXPECT_EQ(superAdministrator, 2);
    EXPECT_FALSE(zipAllowed);
}

TEST_F(ProjectOpenTest, CleanStartReadsTheProjectAndTellsThePanes) {
    WriteProject();
    // With a conversions record and log present, the open must copy them to .rbn and .rxm.
    Write("doc\\conversions.bin", "record");
    Write("doc\\conversions.xml", "log");
    // Both channels are switched off here, so finding them enabled afterwards shows the open
    // turned them on.
    NUVKernel::ReleaseLog::Instance()->LogOff("errors");
    NUVKernel::ReleaseLog::Instance()->LogOff("utils");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(prompts.Shown().empty());

    ASSERT_NE(ownSession, nullptr);
    EXPECT_EQ(ownSession, GlobalSession::Instance()->GetGlobalSession());
    // WriteProject's store holds two documents.
    EXPECT_EQ(nuvGetNoDocuments(), 2);
    EXPECT_EQ(settingsPath, Folder() + "\\settings.ini");
    EXPECT_EQ(saveInfoPath, Folder() + "\\saveinfo.xml");
    const std::set<std::string>& channels = NUVKernel::ReleaseLog::Instance()->getEnabled();
    EXPECT_TRUE(channels.count("errors") && channels.count("utils"));

    // The session backup, the read copy and the conversions backups; no lock yet.
    EXPECT_EQ(Read("sys\\12.xml~"), Read("sys\\12.xml"));
    EXPECT_TRUE(Exists("sys\\12.rcp"));
    EXPECT_EQ(Read("doc\\conversions.rbn"), "record");
    EXPECT_EQ(Read("doc\\conversions.rxm"), "log");
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));

    // Updates to the document list and metadata panel are left out; of the rest, the first three
    // must reach the main frame, folder tree and button panel in that order. The ASSERT_GE keeps
    // the slice within range.
    std::vector<Sent> updates;
    for (const Sent& sent : TakeSent()) {
        if (sent.message == ID_UPDATE_CONTENT && sent.target != pDocumentList &&
            sent.target != pMetadataPanel) {
            updates.push_back(sent);
        }
    }
    ASSERT_GE(updates.size(), 3u);
    EXPECT_EQ(std::vector<Sent>(updates.begin(), updates.begin() + 3),
              (std::vector<Sent>{{pMainFrame, ID_UPDATE_CONTENT, 0},
                                 {pFolderTree, ID_UPDATE_CONTENT, 0},
                                 {pButtonPanel, ID_UPDATE_CONTENT, 0}}));
    EXPECT_TRUE(columnsBuilt);
    EXPECT_EQ(pDocumentList->ListCtrl().GetColumnText(0), "Document ID");
    // The document list is built with "Document ID" as its first column and the lock icon at index
    // 2.
    EXPECT_EQ(pDocumentList->lockIconIndex, 2);
}

TEST_F(ProjectOpenTest, WithoutAConversionsRecordNoBackupsOfItAreMade) {
    WriteProject();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Exists("doc\\conversions.rbn"));
    EXPECT_FALSE(Exists("doc\\conversions.rxm"));
}

TEST_F(ProjectOpenTest, ALaterInitialUpdateOpensNothingAgain) {
    WriteProject();
    ASSERT_TRUE(Open());
    session* opened = ownSession;
    // A document is put in the selection so the test can show that a later initial update empties
    // it even though it opens nothing.
    selectedDocuments[0] = nuvGetDocument(0);
    pDocumentList->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(ownSession, opened);
    EXPECT_EQ(GlobalSession::Instance()->GetGlobalSession(), opened);
    EXPECT_EQ(selectedDocuments[0], nullptr);  // the selection is emptied all the same
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(ProjectOpenTest, AdministratorsTemplateCheckNamesEachMissingFile) {
    struct Case {
        std::vector<const char*> missing;
        std::vector<std::string> messages;
    };
    // The messages come in a fixed order (_3.xsd, _7.xml, 10.xsd) whatever order the files were
    // deleted in; the second case deletes them in reverse.
    const Case cases[] = {
        {{"_7.xml"}, {"_7.xml file is not available, cannot be fixed automatically."}},
        {{"10.xsd", "_3.xsd", "_7.xml"},
         {"_3.xsd file is not available, cannot be fixed automatically.",
          "_7.xml file is not available, cannot be fixed automatically.",
          "10.xsd file is not available, cannot be fixed automatically."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.size());
        WriteProject();
        // The BEHEERDER marker makes this user an administrator, and only administrators get these
        // checks (compare the ordinary-user test below).
        Write("BEHEERDER", "");
        for (const char* name : c.missing) platform::DeleteFile(Path(std::string("template\\") + name));
        NUVKernel::ReleaseLog::Instance()->LogOff("errors");
        // Each case starts without the previous case's documents or session, with one OK scripted
        // per expected message. Earlier sent messages are drained so the check below sees only
        // this open's.
        theApp.CloseAllDocuments(false);
        ForgetKernelSession();
        ScriptedPrompts fresh;
        for (std::size_t i = 0; i < c.messages.size(); ++i) fresh.AnswerMessage(IDOK);
        fw::SetPrompts(&fresh);
        TakeSent();

        ASSERT_TRUE(Open());  // the program keeps running, without a project
        EXPECT_EQ(fresh.MessageTexts(), c.messages);
        for (const auto& shown : fresh.Shown()) EXPECT_EQ(shown.type & MB_TYPEMASK, MB_OK);
        EXPECT_FALSE(SessionOpen());
        EXPECT_EQ(ownSession, nullptr);
        // A failed template check leaves no backup, no doc folder and no errors channel, and sends
        // no content updates, though the settings path is already set.
        EXPECT_FALSE(Exists("sys\\12.xml~"));
        EXPECT_FALSE(Exists("doc"));
        EXPECT_EQ(NUVKernel::ReleaseLog::Instance()->getEnabled().count("errors"), 0u);
        EXPECT_EQ(settingsPath, Folder() + "\\settings.ini");
        for (const Sent& sent : TakeSent()) EXPECT_NE(sent.message, ID_UPDATE_CONTENT);
        // The fixture's prompts are put back before fresh goes out of scope at the end of the
        // iteration.
        fw::SetPrompts(&prompts);
    }
}

TEST_F(ProjectOpenTest, OrdinaryUserWithoutTemplatesOpensWithoutTypes) {
    WriteProject();
    platform::DeleteFile(Path("template\\_7.xml"));
    // An ordinary user is not told about the missing template; the project opens with no document
    // types.
    ASSERT_TRUE(Open());
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_TRUE(SessionOpen());
    EXPECT_EQ(nuvGetNoDocumentTypes(), 0);
}

TEST_F(ProjectOpenTest, PathLengthQuestion) {
    // 100 characters passes without a question. At 101 a yes/no question is asked, filled with the
    // three words, and its answer becomes the result: IDNO gives false, IDYES gives true.
    EXPECT_TRUE(CheckPathLength(std::string(100, 'a'), "huidige", "openen", "stoppen"));
    EXPECT_TRUE(prompts.Shown().empty());

    prompts.AnswerMessage(IDNO);
    EXPECT_FALSE(CheckPathLength(std::string(101, 'a'), "gekozen", "exporteren", "opnieuw kiezen"));
    prompts.AnswerMessage(IDYES);
    EXPECT_TRUE(CheckPathLength(std::string(101, 'a'), "huidige", "openen", "stoppen"));
    ASSERT_EQ(prompts.Shown().size(), 2u);
    EXPECT_EQ(prompts.Shown()[0].text,
              "De totale lengte van het bestandspad voor de gekozen locatie van NUV is te lang (101 "
              "karakters, maximaal 100 karakters wordt aanbevolen) wat kan leiden tot problemen bij "
              "het toevoegen van bestanden.\n\nWilt u het NUV toch exporteren druk op <JA>, wilt u "
              "opnieuw kiezen druk op <NEE>.\n\n");
    EXPECT_EQ(prompts.Shown()[0].type, MB_YESNO);
}

// The working directory has exactly 100 characters, but the open counts it with its trailing
// backslash as 101, so the question comes.
TEST_F(ProjectOpenTest, WorkingDirectoryOf100CharactersAsksForItsBackslash) {
    WriteProject();
    const std::string folder = FolderOfLength(100);
    CopyProjectTo(folder);
    platform::SetCurrentDirectory(folder);
    // NO ends the process before anything is written beside the store.
    prompts.AnswerMessage(IDNO);
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_NE(prompts.MessageTexts()[0].find("(101 karakters"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(folder + "/sys/12.xml~"));  // nothing written
}

TEST_F(ProjectOpenTest, PickedFolderCountsWithoutBackslash) {
    WriteProject();
    // The SERVER marker in the working directory makes the open ask for the client folder through
    // the folder browser.
    Write("SERVER", "");
    for (std::size_t length : {100u, 101u}) {
        SCOPED_TRACE(length);
        const std::string folder = FolderOfLength(length);
        CopyProjectTo(folder);
        theApp.CloseAllDocuments(false);
        ForgetKernelSession();
        ScriptedPrompts fresh;
        fw::SetPrompts(&fresh);
        fresh.AnswerPaths(fw::PromptKind::BrowseFolder, {folder});
        // A picked folder is counted without a trailing backslash: 100 characters asks nothing and
        // 101 asks once, answered YES.
        if (length > 100) fresh.AnswerMessage(IDYES);
        ASSERT_TRUE(Open());
        EXPECT_EQ(fresh.MessageTexts().size(), length == 100 ? 0u : 1u);
        EXPECT_EQ(browsedFolder, folder);
        EXPECT_EQ(settingsPath, folder + "\\settings.ini");
        EXPECT_EQ(nuvGetNoDocuments(), 2);
        fw::SetPrompts(&prompts);
    }
}

TEST_F(ProjectOpenTest, ServerModeCancelledEndsWithoutWriting) {
    WriteProject();
    Write("SERVER", "");
    // An empty answer cancels the browser. The only prompt shown is the browser itself, the
    // process ends, and no settings path or backup is made.
    prompts.AnswerPaths(fw::PromptKind::BrowseFolder, {});
    EXPECT_FALSE(Open());
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "Locate Client NUV application");
    EXPECT_TRUE(settingsPath.empty());
    EXPECT_FALSE(Exists("sys\\12.xml~"));
}

TEST_F(ProjectOpenTest, ServerModeHandsATemplateFolderToTheEditor) {
    WriteProject();
    Write("SERVER", "");
    Write("klant\\SJABLOONBEHEERDER", "");
    const std::string folder = Path("klant");
    CopyProjectTo(folder);
    // The picked folder has the SJABLOONBEHEERDER marker but no _7.xml template.
    platform::DeleteFile(folder + "/template/_7.xml");
    prompts.AnswerPaths(fw::PromptKind::BrowseFolder, {folder});
    ASSERT_TRUE(Open());
    EXPECT_FALSE(templateEditorMode);  // the marker alone: opened as a project
    EXPECT_TRUE(SessionOpen());
    EXPECT_EQ(settingsPath, folder + "\\settings.ini");

    // The copy puts _7.xml back; with the marker and the template both present, the second open
    // hands that file to the template editor instead of opening a project.
    CopyProjectTo(folder);
    theApp.CloseAllDocuments(false);
    ForgetKernelSession();
    // The path is cleared so the check below shows that the editor path sets no settings path.
    settingsPath.clear();
    prompts.AnswerPaths(fw::PromptKind::BrowseFolder, {folder});
    ASSERT_TRUE(Open());
    EXPECT_TRUE(templateEditorMode);
    EXPECT_EQ(templateEditorPath, folder + "\\template\\_7.xml");
    EXPECT_FALSE(SessionOpen());
    EXPECT_TRUE(settingsPath.empty());
}

TEST_F(ProjectOpenTest, FreshLockWarnsAndNoEndsWhileYesRemovesIt) {
    WriteProject();
    Write("sys\\12.xml.lock", "");
    prompts.AnswerMessage(IDNO);
    EXPECT_FALSE(Open());
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kLockWarning});
    EXPECT_EQ(prompts.Shown()[0].type, MB_YESNO);
    EXPECT_TRUE(Exists("sys\\12.xml.lock"));
    EXPECT_FALSE(Exists("sys\\12.xml~"));

    // The frame's close removes the lock of the open it ended; the other instance writes it again.
    theApp.CloseAllDocuments(false);
    ForgetKernelSession();
    // The close removed the lock, so it is written again to stand for another instance holding the
    // project.
    Write("sys\\12.xml.lock", "");
    prompts.AnswerMessage(IDYES);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    EXPECT_TRUE(SessionOpen());
}

TEST_F(ProjectOpenTest, LockOlderThanHalfAnHourGivesNoWarning) {
    WriteProject();
    Write("sys\\12.xml.lock", "");
    // 31 minutes is just past the half hour after which a lock counts as stale; a stale lock is
    // left in place and not asked about.
    const platform::FileTime old = platform::SystemTimeAsFileTime() - 31 * platform::kFileTimeTicksPerMinute;
    ASSERT_TRUE(platform::SetFileTimes(Path("sys\\12.xml.lock"), old, old));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_TRUE(Exists("sys\\12.xml.lock"));
}

// A previous session that did not end in order: the backup holds the store of its start (two
// documents), the store a third document it added.
class RestoreThroughOpenTest : public ProjectOpenTest {
protected:
    void SetUp() override {
        ProjectOpenTest::SetUp();
        WriteProject();
        Write("doc\\conversions.bin", "record");
        // This is the open that makes the backup; a third document is then added and written to
        // the store.
        OpenProject();
        document* added = nuvInsertDocument(nuvGetDocumentType(0));
        // The new document gets a base index and a file name before the store is written;
        // nuvWriteFile returns 0 when writing succeeds.
        nuvSetDocumentBaseIndex(added, nuvGetBaseIndexListRootElement(0));
        nuvSetDocumentFileName(added, "nieuw");
        ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
        // The session is forgotten without closing, so the backup stays as it would after a crash.
        ForgetKernelSession();
        ASSERT_TRUE(Exists("sys\\12.xml~"));
    }
};

// What the previous session wrote is kept beside the store the restore puts back.
TEST_F(RestoreThroughOpenTest, YesPutsTheBackupBack) {
    // YES restores the backup, and OK acknowledges the second message, which names the
    // sys/12.ander-programma-... file the previous session's store was kept in.
    prompts.AnswerMessage(IDYES);
    prompts.AnswerMessage(IDOK);
    ASSERT_TRUE(Open());
    ASSERT_EQ(prompts.MessageTexts().size(), 2u);
    EXPECT_NE(prompts.MessageTexts()[1].find("sys/12.ander-programma-"), std::string::npos);
    // The question names the backup's date as day-month-four-digit year and its time as
    // hours:minutes.
    EXPECT_TRUE(std::regex_match(prompts.MessageTexts()[0],
                                 std::regex("Wilt u de vorige sessie van [0-9]+-[0-9]+-[0-9]{4} om "
                                            "[0-9]+:[0-9]{2} herstellen\\?")));
    EXPECT_EQ(nuvGetNoDocuments(), 2);
    EXPECT_EQ(Read("sys\\12.xml~"), Read("sys\\12.xml"));
    EXPECT_FALSE(Exists("doc\\conversions.rbn"));  // no conversions backups after a restore
}

TEST_F(RestoreThroughOpenTest, NoKeepsTheStoreAndRenewsTheBackup) {
    prompts.AnswerMessage(IDNO);
    ASSERT_TRUE(Open());
    // The store with the third document is kept, and the backup is written anew from it.
    EXPECT_EQ(nuvGetNoDocuments(), 3);
    EXPECT_EQ(Read("sys\\12.xml~"), Read("sys\\12.xml"));
}

TEST_F(ProjectOpenTest, MissingStoreWithoutBackupEnds) {
    WriteProject();
    platform::DeleteFile(Path("sys\\12.xml"));
    // With neither store nor backup, the open shows one OK message naming the missing file and
    // ends.
    prompts.AnswerMessage(IDOK);
    EXPECT_FALSE(Open());
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{"Kan bestand " + platform::NativePath(Folder()) +
                                       "/sys/12.xml niet vinden!"});
}

// A backup that cannot be written (a full disk, or here a file-size limit) is no missing store:
// the open says so and ends, leaving the store as it was and no new file beside it.
TEST_F(ProjectOpenTest, ABackupThatCannotBeWrittenEndsTheOpen) {
    WriteProject();
    const std::string store = Read("sys\\12.xml");
    prompts.AnswerMessage(IDOK);
    {
        // Files are limited to half the store's size so the backup cannot be written. The limit
        // ends with this block, before the store is read back below.
        FileSizeLimit limit(store.size() / 2);
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{"De reservekopie " + platform::NativePath(Folder()) +
                                       "/sys/12.xml~ kon niet worden gemaakt: het bestand is te "
                                       "groot voor dit bestandssysteem. Het NUV wordt niet "
                                       "geopend; er is niets gewijzigd."});
    EXPECT_EQ(Read("sys\\12.xml"), store);
    // Only the store is left in sys, so the failed open left no partial backup, read copy or lock;
    // hidden files are listed as well.
    EXPECT_EQ(QDir(QString::fromStdString(Path("sys"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{"12.xml"});
}

TEST_F(ProjectOpenTest, ViewSettingsAreReadBeforeAndWrittenAtTheClose) {
    WriteProject();
    // There are two saved column widths, 120 and 80, and "viewFileSize  = true" adds the size
    // column.
    Write("settings.ini",
          "columnWidth = 210;\nrowIHeight = 150;\nrowIIHeight = 90;\nsubColumnWidth = 120;\n"
          "subColumnWidth = 80;\nviewVersion = false;\nviewFileName = false;\nviewFileType = false;\n"
          "viewFileSize  = true;\nviewDateCreation  = false;\nviewDateLastEdit  = false;\n");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(viewFileSize);
    // The saved widths are used up by the first build of the columns.
    EXPECT_EQ(savedColumnWidthCount, 0);  // used by the first build only
    CListCtrl& list = pDocumentList->ListCtrl();
    // "Document ID", "Bestandsgrootte" and the three fields; after the saved widths the last
    // one stands.
    ASSERT_EQ(list.GetColumnCount(), 5);
    EXPECT_EQ(list.GetColumnText(1), "Bestandsgrootte");
    // Columns beyond the saved widths take the last one: 120, 80, then 80 for the rest.
    const int widths[] = {120, 80, 80, 80, 80};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(list.GetColumnWidth(c), widths[c]) << c;
    int ideal = 0, minimum = 0;
    pLeftSplitter->GetRowInfo(0, ideal, minimum);
    EXPECT_EQ(ideal, 150);

    // Column 2 is changed so the close must write 55 as the third of five width lines, with CRLF
    // line ends.
    list.SetColumnWidth(2, 55);
    pMainFrame->SendMessage(WM_CLOSE);
    const std::string written = Read("settings.ini");
    EXPECT_NE(written.find("subColumnWidth = 120;\r\nsubColumnWidth = 80;\r\nsubColumnWidth = 55;\r\n"
                           "subColumnWidth = 80;\r\nsubColumnWidth = 80;\r\nviewVersion = false;"),
              std::string::npos);
    // The spacing of the line as it was read is kept when it is written back.
    EXPECT_NE(written.find("viewFileSize  = true;\r\n"), std::string::npos);
}

// The three splitter sizes of the open window, and the file's lines of them.
SplitterSizes OpenSplitterSizes() {
    // Only the width of the main splitter's first column and the heights of the first rows of the
    // left and right splitters are kept; the minimums are read and dropped.
    SplitterSizes sizes;
    int minimum = 0;
    pMainSplitter->GetColumnInfo(0, sizes.columnWidth, minimum);
    pLeftSplitter->GetRowInfo(0, sizes.rowIHeight, minimum);
    pRightSplitter->GetRowInfo(0, sizes.rowIIHeight, minimum);
    return sizes;
}

std::string SizeLines(const SplitterSizes& sizes) {
    // The three lines in the form and order the close writes them, each ending in CRLF.
    return "columnWidth = " + std::to_string(sizes.columnWidth) +
           ";\r\nrowIHeight = " + std::to_string(sizes.rowIHeight) +
           ";\r\nrowIIHeight = " + std::to_string(sizes.rowIIHeight) + ";\r\n";
}

// A settings file whose sizes leave panes too small to use, or beyond the window, opens the
// panes as they open without a file, and the close writes those sizes over it; widths no
// column can have are not taken.
TEST_F(ProjectOpenTest, SettingsThatLeaveAPaneUnusableOpenAsWithoutAFileAndAreRewritten) {
    WriteProject();
    ASSERT_TRUE(Open());
    // Without a settings file the defaults are at least the smallest usable pane size, and both
    // row heights are equal.
    const SplitterSizes defaults = OpenSplitterSizes();
    EXPECT_GE(defaults.columnWidth, kSmallestUsablePaneSize);
    EXPECT_GE(defaults.rowIHeight, kSmallestUsablePaneSize);
    EXPECT_EQ(defaults.rowIIHeight, defaults.rowIHeight);
    pMainFrame->SendMessage(WM_CLOSE);
    // After the close there is no main window, so the next Open builds a new frame.
    ASSERT_EQ(theApp.m_pMainWnd, nullptr);

    Write("settings.ini",
          "columnWidth = 99999999;\nrowIHeight = 3;\nrowIIHeight = 0;\n"
          "subColumnWidth = -1;\nsubColumnWidth = 99999999;\n");
    ASSERT_TRUE(Open());
    const SplitterSizes opened = OpenSplitterSizes();
    EXPECT_EQ(opened.columnWidth, defaults.columnWidth);
    EXPECT_EQ(opened.rowIHeight, defaults.rowIHeight);
    EXPECT_EQ(opened.rowIIHeight, defaults.rowIIHeight);
    CListCtrl& list = pDocumentList->ListCtrl();
    ASSERT_GT(list.GetColumnCount(), 2);
    // The widths that cannot be used are not taken, so the first two columns get the same share as
    // the last.
    const int share = list.GetColumnWidth(list.GetColumnCount() - 1);
    EXPECT_GT(share, 0);
    EXPECT_EQ(list.GetColumnWidth(0), share);
    EXPECT_EQ(list.GetColumnWidth(1), share);

    pMainFrame->SendMessage(WM_CLOSE);
    // The file written at the close must begin with the default size lines.
    EXPECT_EQ(Read("settings.ini").rfind(SizeLines(defaults), 0), 0u) << Read("settings.ini");
}

}  // namespace
