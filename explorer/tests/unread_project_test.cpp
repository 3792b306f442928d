// A project whose store or systematics the open could not read whole: the user is told at
// once, nothing of the session is written over the store, adding, linking, merging and
// importing are refused with the reason, and the close names the reason of its refused write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "dialog_input.h"
#include "dialogs/add_item.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "modal_dialogs.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/unread_project_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/deleting/document_delete.h"
#include "operations/project/project_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "res/resource.h"

namespace {

class UnreadProjectTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        WriteProject();
        Write("BEHEERDER", "");
    }

    // file (relative) cut to half its bytes.
    void CutInHalf(const std::string& file) const {
        const std::string whole = Read(file);
        Write(file, whole.substr(0, whole.size() / 2));
    }

    // The messages shown since the first count of them.
    std::vector<std::string> MessagesSince(std::size_t count) const {
        const std::vector<std::string> texts = prompts.MessageTexts();
        return std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(count),
                                        texts.end());
    }

    // The start-up's open, in a window.
    CMainFrame* Start() {
        CMainFrame* frame = CreateMainFrame(true);
        EXPECT_NE(frame, nullptr);
        return frame;
    }

    std::string StoreText() const {
        return "Het NUV " + Path("sys/12.xml") +
               " kon bij het openen niet (volledig) worden gelezen; wat er nu getoond wordt, is "
               "mogelijk onvolledig.\n\nNiets van deze sessie wordt in dit bestand weggeschreven; "
               "het blijft zoals het is.";
    }
    std::string RefusedCloseText() const {
        return "Het NUV kon niet worden weggeschreven naar " + Path("sys/12.xml") +
               ": het NUV is bij het openen niet volledig gelezen. De wijzigingen van deze sessie "
               "staan niet in dit bestand; het is gebleven zoals het was.";
    }
};

TEST_F(UnreadProjectTest, TheOpenNamesTheFileNotReadWholeBeforeTheUserCanWork) {
    struct Case {
        const char* what;
        const char* cut;  // the file cut in half; none: the project is whole
        std::string told;
    };
    const Case cases[] = {
        {"whole", nullptr, ""},
        {"store cut", "sys/12.xml", StoreText()},
        {"systematics cut", "template/_7.xml",
         "Het bestand " + Path("template/_7.xml") +
             " kon bij het openen niet (volledig) worden gelezen; wat er nu getoond wordt, is "
             "mogelijk onvolledig.\n\nNiets van deze sessie wordt in het NUV " +
             Path("sys/12.xml") + " weggeschreven; dat bestand blijft zoals het is."},
    };
    const std::string store = Read("sys/12.xml");
    const std::string systematics = Read("template/_7.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = prompts.MessageTexts().size();
        Write("sys/12.xml", store);
        Write("template/_7.xml", systematics);
        platform::DeleteFile(Path("sys/12.xml~"));
        if (c.cut) CutInHalf(c.cut);
        ForgetKernelSession();
        if (c.cut) prompts.AnswerMessage(IDOK);
        CMainFrame* frame = Start();
        prompts.ExpectAllAnswered();
        EXPECT_EQ(MessagesSince(before),
                  c.cut ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        // The session changed nothing: its close has nothing to tell.
        frame->SendMessage(WM_CLOSE);
        prompts.ExpectAllAnswered();
    }
}

// The close of a session that changed nothing tells nothing: nothing is lost. One that changed
// something names the reason of its refused write and keeps the session's store in a file of its
// own beside the store, which stays as it was, as does the backup, a copy of that same store,
// which the next start would only offer back. The next start tells it all again.
TEST_F(UnreadProjectTest, TheCloseNamesTheReasonAndTheNextStartTellsAgain) {
    CutInHalf("sys/12.xml");
    const std::string cut = Read("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    ASSERT_TRUE(Exists("sys/12.xml~"));
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{StoreText()}));
    EXPECT_EQ(Read("sys/12.xml"), cut);
    EXPECT_FALSE(Exists("sys/12.xml~"));
    EXPECT_FALSE(Exists("sys/12.xml.lock"));

    ForgetKernelSession();
    prompts.AnswerMessage(IDOK);
    frame = Start();
    EXPECT_EQ(prompts.MessageTexts().back(), StoreText());
    nuvSetProjectInfo("Gewijzigd", "na het openen", "");
    prompts.AnswerMessage(IDOK);  // the close's refused write
    prompts.AnswerMessage(IDOK);  // where the session's store is kept
    frame->SendMessage(WM_CLOSE);
    const std::vector<std::string> texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], RefusedCloseText());
    EXPECT_EQ(texts[3].rfind("De wijzigingen van deze sessie zijn bewaard in " +
                                 Path("sys/12.niet-weggeschreven-"),
                             0),
              0u)
        << texts[3];
    EXPECT_EQ(Read("sys/12.xml"), cut);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(Path("sys"))) {
        if (entry.path().filename().string().rfind("12.niet-weggeschreven-", 0) == 0) {
            kept = Read("sys/" + entry.path().filename().string()).find("Gewijzigd") !=
                   std::string::npos;
        }
    }
    EXPECT_TRUE(kept);
}

class UnreadCloseTest;

// How a session ends: what the user did, and whether any of it is lost at the close.
struct UnreadSession {
    const char* what;
    std::function<void(UnreadCloseTest& test, CMainFrame* frame)> work;
    bool lost;
};
struct WayOfClosing {
    const char* how;
    std::function<void(UnreadCloseTest& test, CMainFrame* frame)> close;
};

void PrintTo(const std::tuple<UnreadSession, WayOfClosing>& c, std::ostream* out) {
    *out << std::get<0>(c).what << ", closed by " << std::get<1>(c).how;
}

class UnreadCloseTest
    : public UnreadProjectTest,
      public ::testing::WithParamInterface<std::tuple<UnreadSession, WayOfClosing>> {
public:
    using UnreadProjectTest::Press;
    using UnreadProjectTest::prompts;

    static void RunQueued() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // The form of the first document, its version typed into (or not), then OK.
    static void Form(const char* typed) {
        ModalDialogs dialogs;
        dialogs.Then([typed](CWnd* form) {
            if (typed) TypeInto(*form, IDC_FORM_VERSION, typed);
            ClickControl(*form, IDOK);
        });
        StartEditDocument(nuvGetFirstDocument());
        RunAddItemForm();
    }
    // The empty folder "Leeg" deleted with the Delete key in the folder tree.
    void DeleteEmptyFolder() {
        QTreeWidget* tree = pFolderTree->GetTreeCtrl();
        pFolderTree->SendMessage(ID_EXPAND_ALL);
        auto Leeg = [tree]() -> QTreeWidgetItem* {
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                if ((*it)->text(0) == "Leeg") return *it;
            }
            return nullptr;
        };
        ASSERT_NE(Leeg(), nullptr);
        tree->setCurrentItem(Leeg());
        prompts.AnswerMessage(IDOK);  // "Weet u zeker ..."
        Press(tree, Qt::Key_Delete);
        EXPECT_EQ(Leeg(), nullptr);
    }
};

// However the window is closed, a session whose store was not read whole closes without a word
// when nothing of it is lost: nothing done, an add refused, a form closed without a change. One
// that changed the project, also where the change was left for the close to write (a value
// typed in the form, a folder deleted), names the refused write and keeps its store beside it.
TEST_P(UnreadCloseTest, TellsOnlyOfWorkThatIsLost) {
    const auto& [session, way] = GetParam();
    // A super-administrator's project with an empty folder, its store ending in the middle of
    // its closing tag: everything else is read.
    Write("SUPERBEHEERDER", "");
    OpenProject();
    nuvInsertBaseIndex("Leeg", nuvGetBaseIndexListRootElement(0));
    ASSERT_EQ(nuvWriteFile(0, nullptr, false), 0);
    const std::string whole = Read("sys/12.xml");
    const std::string cut = whole.substr(0, whole.size() - 10);
    Write("sys/12.xml", cut);
    for (const char* left : {"sys/12.xml~", "sys/12.rcp", "sys/12.cpy"}) {
        platform::DeleteFile(Path(left));
    }
    ForgetKernelSession();
    prompts.AnswerMessage(IDOK);  // what the open could not read
    CMainFrame* frame = Start();
    if (session.work) session.work(*this, frame);
    prompts.ExpectAllAnswered();
    const std::size_t before = prompts.MessageTexts().size();
    if (session.lost) {
        prompts.AnswerMessage(IDOK);  // the refused write
        prompts.AnswerMessage(IDOK);  // where the session's store is kept
    }
    way.close(*this, frame);
    prompts.ExpectAllAnswered();
    const std::vector<std::string> told = MessagesSince(before);
    ASSERT_EQ(told.size(), session.lost ? 2u : 0u);
    if (session.lost) EXPECT_EQ(told[0], RefusedCloseText());
    EXPECT_EQ(Read("sys/12.xml"), cut);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, UnreadCloseTest,
    ::testing::Combine(::testing::Values(UnreadSession{"nothingDone", nullptr, false},
                                         UnreadSession{
                                             "anAddRefused",
                                             [](UnreadCloseTest& test, CMainFrame* frame) {
                                                 test.prompts.AnswerMessage(IDOK);
                                                 frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
                                             },
                                             false},
                                         UnreadSession{"aFormClosedUnchanged",
                                                       [](UnreadCloseTest&, CMainFrame*) {
                                                           UnreadCloseTest::Form(nullptr);
                                                       },
                                                       false},
                                         UnreadSession{"aValueTypedInTheForm",
                                                       [](UnreadCloseTest&, CMainFrame*) {
                                                           UnreadCloseTest::Form("00007");
                                                       },
                                                       true},
                                         UnreadSession{"aFolderDeleted",
                                                       [](UnreadCloseTest& test, CMainFrame*) {
                                                           test.DeleteEmptyFolder();
                                                       },
                                                       true}),
                       ::testing::Values(WayOfClosing{"Stoppen",
                                                      [](UnreadCloseTest&, CMainFrame* frame) {
                                                          frame->SendMessage(WM_COMMAND,
                                                                             ID_APP_EXIT);
                                                          UnreadCloseTest::RunQueued();
                                                      }},
                                         WayOfClosing{"CtrlQ",
                                                      [](UnreadCloseTest& test, CMainFrame* frame) {
                                                          test.Press(frame->GetWidget(), Qt::Key_Q,
                                                                     Qt::ControlModifier);
                                                          UnreadCloseTest::RunQueued();
                                                      }},
                                         WayOfClosing{"theWindowsClose",
                                                      [](UnreadCloseTest&, CMainFrame* frame) {
                                                          frame->GetWidget()->close();
                                                          UnreadCloseTest::RunQueued();
                                                      }},
                                         WayOfClosing{"theExitButton",
                                                      [](UnreadCloseTest&, CMainFrame* frame) {
                                                          EXPECT_THROW(
                                                              frame->SendMessage(WM_COMMAND,
                                                                                 ID_EXIT_AT_ONCE),
                                                              ProcessEnded);
                                                      }})),
    [](const ::testing::TestParamInfo<std::tuple<UnreadSession, WayOfClosing>>& info) {
        return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).how;
    });

// A previous session that did not end in order left its backup, a whole store, and the store
// was cut since. Yes restores the backup; No keeps the cut store, which is told, and the
// backup, which the next start offers again.
TEST_F(UnreadProjectTest, ABackupLeftOverIsOfferedAgainUntilItIsRestored) {
    Write("sys/12.xml~", Read("sys/12.xml"));
    const std::string whole = Read("sys/12.xml");
    CutInHalf("sys/12.xml");
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Ja" : "Nee");
        const std::size_t before = prompts.MessageTexts().size();
        ForgetKernelSession();
        prompts.AnswerMessage(answer);  // the restore question
        if (answer == IDYES) prompts.AnswerMessage(IDOK);  // where the cut store is kept
        if (answer == IDNO) {
            prompts.AnswerMessage(IDOK);  // the cut store is not copied over the backup
            prompts.AnswerMessage(IDOK);  // what is shown may be incomplete
        }
        CMainFrame* frame = Start();
        prompts.ExpectAllAnswered();
        if (answer == IDNO) {
            EXPECT_EQ(prompts.MessageTexts().back(), StoreText());
        } else {
            EXPECT_EQ(nuvGetNoDocuments(), 2);
        }
        frame->SendMessage(WM_CLOSE);
        prompts.ExpectAllAnswered();
        if (answer == IDNO) {
            EXPECT_EQ(MessagesSince(before).size(), 3u);  // the session changed nothing
            EXPECT_EQ(Read("sys/12.xml~"), whole);
        } else {
            EXPECT_EQ(MessagesSince(before).size(), 2u);  // the question, where the cut store is
            EXPECT_FALSE(Exists("sys/12.xml~"));
        }
    }
}

// Files copied into the store of a session that is never written would belong to no
// document: a drop and the add command are refused with the reason, before any file is asked
// for or copied.
TEST_F(UnreadProjectTest, AddingIsRefusedWithTheReason) {
    CutInHalf("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    Write("nieuw.pdf", "bytes");
    int formRuns = 0;
    SetAddItemForm([&] { ++formRuns; });
    const std::string refused =
        "Er kan niets worden toegevoegd: het NUV is bij het openen niet volledig gelezen; niets "
        "van deze sessie wordt in het NUV weggeschreven.";
    prompts.AnswerMessage(IDOK);
    DropFiles drop({Path("nieuw.pdf")});
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    prompts.ExpectAllAnswered();
    EXPECT_EQ(MessagesSince(1), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(formRuns, 0);
    EXPECT_FALSE(Exists("doc/00/00/00/00000003.nuv"));
    frame->SendMessage(WM_CLOSE);
}

// Nor does anything else copy files into the store or bring documents or folders into a session
// that is never written: Link File in the metadata form, the merge and the folder import are
// refused with the reason, each named, before a file or a folder is asked for.
TEST_F(UnreadProjectTest, LinkingMergingAndImportingAreRefusedWithTheReason) {
    CutInHalf("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    WriteProject({}, "invoer");
    Write("mappen.txt", "Nieuw\n");
    auto StoredFiles = [&] {
        int files = 0;
        std::error_code none;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Path("doc"), none)) {
            files += entry.path().extension() == ".nuv";
        }
        return files;
    };
    const int documents = nuvGetNoDocuments();
    const int roots = nuvGetBaseIndexListNoRootElements();
    ModalDialogs dialogs;
    struct Case {
        const char* refusal;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Er kan geen bestand worden gekoppeld",
         [&] {
             StartNewSlot();
             dialogs.Then([](CWnd* form) {
                 form->SendMessage(WM_COMMAND, IDC_FORM_LINK_FILE);
                 form->SendMessage(WM_COMMAND, IDC_FORM_CANCEL);
             });
             RunAddItemForm();
         }},
        {"Er kan niets worden samengevoegd",
         [&] { frame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT); }},
        {"Er kan niets worden geimporteerd",
         [&] { frame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const std::size_t before = prompts.MessageTexts().size();
        prompts.AnswerMessage(IDOK);
        c.act();
        prompts.ExpectAllAnswered();
        EXPECT_EQ(
            MessagesSince(before),
            std::vector<std::string>{std::string(c.refusal) +
                                     ": het NUV is bij het openen niet volledig gelezen; "
                                     "niets van deze sessie wordt in het NUV weggeschreven."});
        EXPECT_EQ(nuvGetNoDocuments(), documents);
        EXPECT_EQ(nuvGetBaseIndexListNoRootElements(), roots);
        EXPECT_EQ(StoredFiles(), 0);
        EXPECT_FALSE(Exists("invoer/sys/12.rcp"));
    }
    frame->SendMessage(WM_CLOSE);
}

// The store on disk of a session that is never written still lists the documents deleted in
// it: their stored files keep their bytes through the close.
TEST_F(UnreadProjectTest, ADocumentDeletedInTheSessionKeepsItsStoredFile) {
    CutInHalf("sys/12.xml");
    prompts.AnswerMessage(IDOK);
    CMainFrame* frame = Start();
    document* deleted = nuvGetFirstDocument();
    ASSERT_NE(deleted, nullptr);
    const std::string stored = nuvGetDocumentPath(deleted);
    Write(stored, "0123456789");
    prompts.AllowPlainMessages();  // the refused writes of the delete and of the close
    DeleteDocuments({deleted}, nullptr);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(Read(stored), "0123456789");
}

}  // namespace
