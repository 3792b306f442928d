#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/nuv_app.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "listed_stored_files.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/deleting/document_delete.h"
#include "operations/progress/progress_clock.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "platform/file_system.h"
#include "progress_windows.h"
#include "res/resource.h"

namespace {

class CloseSequenceTest : public ExplorerTest {
public:
    using ExplorerTest::Path;
    using ExplorerTest::prompts;
    using ExplorerTest::Read;
    using ExplorerTest::Write;

protected:
    // A project opened as the start-up opens it, with the lock written by an activation.
    CMainFrame* OpenWithFrame(int role) {
        WriteProject();
        OpenProject();
        userRole = role;
        settingsPath = Path("settings.ini");
        CMainFrame* frame = CreateMainFrame();
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        EXPECT_TRUE(Exists("sys\\12.xml~"));
        EXPECT_TRUE(Exists("sys\\12.xml.lock"));
        EXPECT_FALSE(Exists("sys\\12.cpy"));
        return frame;
    }

public:
    // Another run that has the project open, by its sign.
    std::unique_ptr<ProjectRunSign> otherRun;
};

struct CloseCase {
    const char* name;
    int userRole;
    bool keepBackup;  // the undo of additions cleared the flag
    bool storeWritten;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class OrderlyCloseTest : public CloseSequenceTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OrderlyCloseTest, ClosingTheWindowEndsTheProject) {
    const CloseCase& c = GetParam();
    CMainFrame* frame = OpenWithFrame(c.userRole);
    std::string before = Read("sys\\12.xml");
    if (c.keepBackup) NUVKernel::GlobalSession::Instance()->SetRemoveBackupFileOnClose(false);

    frame->SendMessage(WM_CLOSE);

    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(Exists("sys\\12.cpy"), c.storeWritten);
    if (!c.storeWritten) {
        EXPECT_EQ(Read("sys\\12.xml"), before);
    }
    EXPECT_EQ(Exists("sys\\12.xml~"), c.keepBackup);
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
}

INSTANTIATE_TEST_SUITE_P(Roles, OrderlyCloseTest,
                         ::testing::Values(CloseCase{"administrator", 1, false, true},
                                           CloseCase{"ordinary", 2, false, false},
                                           CloseCase{"administratorKeepingBackup", 1, true, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

struct DeletedFileCase {
    const char* name;
    std::function<void(CloseSequenceTest& test, document* deleted)> before;  // before the close
    bool emptied;  // the deleted document's stored file is emptied at the close
    bool backupKept;
    bool namedLeft = false;  // the close names it, left as it stands under its name
};

void PrintTo(const DeletedFileCase& c, std::ostream* out) {
    *out << c.name;
}

// What stands at relative (a folder of the stored files, or a stored file) moved out of the
// project, to elders/relative, with a link to it in its place: a project copied with its links,
// or one whose folder points into another project.
std::function<void(CloseSequenceTest& test, document*)> MovedOutBehindALink(const char* relative) {
    return [relative](CloseSequenceTest& test, document*) {
        const std::filesystem::path inside = test.Path(relative);
        const std::filesystem::path outside = test.Path(std::string("elders/") + relative);
        std::filesystem::create_directories(outside.parent_path());
        std::filesystem::rename(inside, outside);
        std::filesystem::create_symlink(outside, inside);
    };
}

class DeletedFileAtCloseTest : public CloseSequenceTest,
                               public ::testing::WithParamInterface<DeletedFileCase> {};

// A deleted document's stored file keeps its bytes through the session, and the orderly close
// empties it once the session backup and the read copy are gone, and only when no other run has
// the project open and no copy of the store on disk lists the document: the backup kept for the
// next start or of another run's session, a store another run wrote, another document of the
// same number. Nor is a file reached through a link emptied, whatever step of the way it stands
// at: it lies outside; a stored file that is a link itself is named to the user.
TEST_P(DeletedFileAtCloseTest, TheCloseEmptiesWhatNoCopyOfTheStoreLists) {
    const DeletedFileCase& c = GetParam();
    CMainFrame* frame = OpenWithFrame(1);
    document* brief = nuvGetDocumentExisting("brief", "pdf");
    document* nota = nuvGetDocumentExisting("nota", "pdf");
    for (document* doc : {brief, nota}) Write(nuvGetDocumentPath(doc), "0123456789");
    const std::string stored = nuvGetDocumentPath(brief);
    NoteSessionBackupOfThisRun(Path("sys\\12.xml~"));
    DeleteDocuments({brief}, nullptr);
    EXPECT_EQ(Read(stored), "0123456789");
    if (c.before) c.before(*this, brief);
    if (c.namedLeft) prompts.AnswerMessage(IDOK);

    frame->SendMessage(WM_CLOSE);

    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(Read(stored), c.emptied ? "" : "0123456789");
    EXPECT_EQ(Read(nuvGetDocumentPath(nota)), "0123456789");
    EXPECT_EQ(Exists("sys\\12.xml~"), c.backupKept);
    EXPECT_EQ(Exists("sys\\12.rcp"), c.backupKept);
    EXPECT_EQ(ListedWithoutWholeFile(Path("")), std::vector<std::string>{});
    if (c.namedLeft) {
        EXPECT_EQ(prompts.MessageTexts().back(),
                  "Deze bestanden van verwijderde documenten zijn niet geleegd, want onder hun "
                  "naam staat geen gewoon bestand, maar een symbolische koppeling, een pipe of een "
                  "map:\n\n" +
                      platform::NativePath(stored) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeletedFileAtCloseTest,
    ::testing::Values(
        DeletedFileCase{"orderly", nullptr, true, false},
        DeletedFileCase{"undoingTheAdditions",
                        [](CloseSequenceTest&, document*) {
                            NUVKernel::GlobalSession::Instance()->SetRemoveBackupFileOnClose(false);
                        },
                        false, true},
        DeletedFileCase{"storeNotWritten",
                        [](CloseSequenceTest& test, document*) {
                            // The store's place is taken by a folder; the session's store is
                            // kept beside it instead.
                            platform::DeleteFile(test.Path("sys\\12.xml"));
                            platform::CreateDirectories(test.Path("sys\\12.xml"));
                            test.prompts.AnswerMessage(IDNO);
                            test.prompts.AllowPlainMessages();
                        },
                        false, true},
        DeletedFileCase{"anotherRunOpen",
                        [](CloseSequenceTest& test, document*) {
                            test.otherRun = std::make_unique<ProjectRunSign>(test.Path(""));
                        },
                        false, false},
        DeletedFileCase{
            "anotherRunOpenedAndClosedMeanwhile",
            [](CloseSequenceTest& test, document*) { ProjectRunSign closed(test.Path("")); }, true,
            false},
        DeletedFileCase{"backupRenewedByTheOpenOfAnotherRun",
                        [](CloseSequenceTest& test, document*) {
                            platform::CopyFile(test.Path("sys\\12.xml"), test.Path("sys\\12.xml~"),
                                               false);
                        },
                        false, true},
        DeletedFileCase{"storeWrittenByAnotherRunStillOpen",
                        [](CloseSequenceTest& test, document*) {
                            test.otherRun = std::make_unique<ProjectRunSign>(test.Path(""));
                            test.Write("sys\\12.xml", test.Read("sys\\12.xml") + " ");
                            test.prompts.AllowPlainMessages();
                        },
                        false, false},
        DeletedFileCase{"storeListingItWrittenByARunThatHasEnded",
                        [](CloseSequenceTest& test, document*) {
                            test.Write("sys\\12.xml", test.Read("sys\\12.xml~") + " ");
                            test.prompts.AllowPlainMessages();
                        },
                        false, false},
        DeletedFileCase{"storeWrittenByARunThatHasEnded",
                        [](CloseSequenceTest& test, document*) {
                            test.Write("sys\\12.xml", test.Read("sys\\12.xml") + " ");
                            test.prompts.AllowPlainMessages();
                        },
                        true, false},
        DeletedFileCase{"itsNumberListedByAnotherDocument",
                        [](CloseSequenceTest&, document* deleted) {
                            document* twin = nuvInsertDocument(nuvGetDocumentType(0));
                            twin->number = deleted->number;
                            twin->path = deleted->path;
                            nuvSetDocumentFileName(twin, "tweeling");
                            nuvSetDocumentFileSize(twin, "10");
                        },
                        false, false},
        DeletedFileCase{"docALink", MovedOutBehindALink("doc"), false, false},
        DeletedFileCase{"firstFolderALink", MovedOutBehindALink("doc/00"), false, false},
        DeletedFileCase{"secondFolderALink", MovedOutBehindALink("doc/00/00"), false, false},
        DeletedFileCase{"thirdFolderALink", MovedOutBehindALink("doc/00/00/00"), false, false},
        DeletedFileCase{"storedFileALink", MovedOutBehindALink("doc/00/00/00/00000001.nuv"), false,
                        false, true}),
    [](const ::testing::TestParamInfo<DeletedFileCase>& info) {
        return std::string(info.param.name);
    });

// A close with work that lasts (here many stored files to empty) shows all of it in one
// progress window, painted as each step goes, from the store's write to the last file emptied.
TEST_F(CloseSequenceTest, OneWindowShowsTheWholeClose) {
    CMainFrame* frame = OpenWithFrame(1);
    NoteSessionBackupOfThisRun(Path("sys\\12.xml~"));
    const std::vector<document*> docs = AddWithStoredFiles(kDeleteWithoutProgress + 1);
    DeleteDocuments(docs, nullptr);
    StateHost host;
    SetProgressClock(EveryLookLater);

    frame->SendMessage(WM_CLOSE);

    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(Read(nuvGetDocumentPath(docs.front())), "");
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.Tasks(), (std::vector<std::string>{"Voortgang", "Wegschrijven NUV",
                                                      "Opruimen reservekopie", "Legen bestanden"}));
    const auto emptying = std::count_if(host.log.begin(), host.log.end(), [](const auto& shown) {
        return shown.task == "Legen bestanden";
    });
    EXPECT_GE(emptying, static_cast<long>(docs.size())) << "a repaint for each file emptied";
    ASSERT_GE(host.log.size(), 2u);
    const StateHost::Shown& last = host.log[host.log.size() - 2];
    EXPECT_EQ(last.task + " " + last.step + " " + last.total,
              "Legen bestanden 100% gedaan Totaal (3/3):");
    EXPECT_TRUE(host.log.back().gone);
}

TEST_F(CloseSequenceTest, AdministratorWithoutAProjectClosesWithoutWriting) {
    userRole = 1;
    CMainFrame* frame = CreateMainFrame();
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_FALSE(Exists("sys\\12.xml"));
}

TEST_F(CloseSequenceTest, ExitButtonEndsTheProcessAtOnce) {
    CMainFrame* frame = OpenWithFrame(1);
    try {
        frame->SendMessage(WM_COMMAND, ID_EXIT_AT_ONCE);
        ADD_FAILURE() << "the process went on";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_TRUE(Exists("sys\\12.cpy"));
    EXPECT_FALSE(Exists("sys\\12.xml~"));
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
    EXPECT_FALSE(Exists("settings.ini"));
    EXPECT_TRUE(frame->IsWindow());  // no orderly destruction
}

}  // namespace
