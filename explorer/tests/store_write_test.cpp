#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "app/nuv_app.h"
#include "dialog_input.h"
#include "dialogs/project_info_dialog.h"
#include "explorer_fixture.h"
#include "file_size_limit.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "modal_dialogs.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/project/project_state.h"
#include "operations/storing/store_write.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "platform/file_system.h"
#include "res/resource.h"

namespace {

// A super-administrator's project opened as the start-up opens it, with the lock written by an
// activation.
class StoreWriteTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        frame = CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        WriteProject();
        OpenProject();
        userRole = superAdministrator = 1;
        frame->SendMessage(WM_ACTIVATE, WA_ACTIVE);
        ASSERT_TRUE(Exists("sys\\12.xml~") && Exists("sys\\12.xml.lock"));
    }

    // A folder in the store's place: no write can put a file there.
    void BlockStore() {
        platform::DeleteFile(Path("sys\\12.xml"));
        platform::CreateDirectories(Path("sys\\12.xml"));
    }

    void UnblockStore() { platform::RemoveDirectory(Path("sys\\12.xml")); }

    std::string FailureText() const {
        return "Het NUV kon niet worden weggeschreven naar " + Path("sys/12.xml") +
               ": er staat een map met die naam. De laatste wijzigingen staan niet in dit "
               "bestand.\n\nZolang het NUV niet is weggeschreven, blijft de reservekopie " +
               Path("sys/12.xml~") +
               " bewaard en biedt de volgende start aan de vorige sessie te herstellen.";
    }

    // What the close asks when its write fails.
    std::string ClosingQuestion() const {
        return FailureText() +
               "\n\nWilt u het opnieuw proberen? Kies Nee om de wijzigingen van deze sessie in een "
               "eigen bestand naast het NUV te bewaren.";
    }
    // The files beside the store in which a close kept the session's store it could not write.
    std::vector<std::string> KeptAtTheClose() const {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(Path("sys"))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("12.niet-weggeschreven-", 0) == 0) kept.push_back(entry.path().string());
        }
        return kept;
    }

    CMainFrame* frame = nullptr;
};

// The ways of closing ("Stoppen", Ctrl+Q, the window's close, the message itself, the undo of
// additions, the toolbar's exit button) and the writes in the course of a session.
enum class StoreWriter {
    StopCommand,
    CtrlQ,
    WindowClose,
    CloseMessage,
    UndoAdditions,
    ExitButton,
    InsertFolder,
    DeleteDocument,
    ProjectInfo
};

struct FailedWriteCase {
    const char* name;
    StoreWriter writer;
    bool endsTheProject;  // a way of closing: the backup must outlive it
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedStoreWriteTest : public StoreWriteTest,
                             public ::testing::WithParamInterface<FailedWriteCase> {
protected:
    // Runs what the commands and the window's close queued, as the event loop would.
    static void RunQueued() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    void Run(StoreWriter writer) {
        switch (writer) {
        case StoreWriter::StopCommand:
            frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
            RunQueued();
            break;
        case StoreWriter::CtrlQ:
            Press(frame->GetWidget(), Qt::Key_Q, Qt::ControlModifier);
            RunQueued();
            break;
        case StoreWriter::WindowClose:
            frame->GetWidget()->close();
            RunQueued();
            break;
        case StoreWriter::CloseMessage: frame->SendMessage(WM_CLOSE); break;
        case StoreWriter::UndoAdditions:
            prompts.AnswerMessage(IDOK);  // "De applicatie wordt afgesloten. ..."
            frame->SendMessage(WM_COMMAND, ID_UNDO_ADDITIONS);
            break;
        case StoreWriter::ExitButton:
            EXPECT_THROW(frame->SendMessage(WM_COMMAND, ID_EXIT_AT_ONCE), ProcessEnded);
            break;
        case StoreWriter::InsertFolder: pFolderTree->SendMessage(ID_INSERT_FOLDER); break;
        case StoreWriter::DeleteDocument:
            currentFolder = nuvGetBaseIndexListRootElement(0);
            pDocumentList->SendMessage(ID_UPDATE_CONTENT);
            pDocumentList->ListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            prompts.AnswerMessage(IDOK);  // the question before the delete; both answer OK
            pDocumentList->OnDeleteDocuments();
            break;
        case StoreWriter::ProjectInfo: {
            ModalDialogs dialogs;
            dialogs.Then([](CWnd* info) {
                TypeInto(*info, IDC_INFO_PROJECT_NAME, "Archief Zuid");  // OK writes a change
                ClickControl(*info, IDOK);
            });
            CInfo(frame).DoModal();
            break;
        }
        }
    }
};

// On every way of closing the failure is told while the window is still up: once it is gone
// the program's event loop ends, and a message box would no longer show. A close asks whether
// to try again; "Nee" keeps the session's store in a file of its own beside the store, and says
// where.
TEST_P(FailedStoreWriteTest, IsToldOnceNamingTheStore) {
    const FailedWriteCase& c = GetParam();
    BlockStore();
    const std::string told = c.endsTheProject ? ClosingQuestion() : FailureText();
    bool windowUpWhenTold = false;
    prompts.WhenMessageShown([&](const std::string& text) {
        if (text == told) windowUpWhenTold = theApp.m_pMainWnd == frame && frame->IsWindow();
    });
    prompts.AnswerMessage(c.endsTheProject ? IDNO : IDOK);
    if (c.endsTheProject) prompts.AnswerMessage(IDOK);  // where the session's store is kept
    Run(c.writer);
    EXPECT_TRUE(windowUpWhenTold);
    if (c.endsTheProject && c.writer != StoreWriter::ExitButton) {
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);  // and then the window went
    }

    const std::vector<std::string> texts = prompts.MessageTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), told), 1);
    ASSERT_FALSE(prompts.Shown().empty());
    if (c.endsTheProject) {
        const std::vector<std::string> kept = KeptAtTheClose();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(prompts.Shown().back().text, "De wijzigingen van deze sessie zijn bewaard in " +
                                                   kept[0] + "; het NUV " + Path("sys/12.xml") +
                                                   " is gebleven zoals het was.");
        EXPECT_NE(Read("sys/" + std::filesystem::path(kept[0]).filename().string()).find("brief"),
                  std::string::npos);
    } else {
        EXPECT_EQ(prompts.Shown().back().text, FailureText());
        EXPECT_TRUE(KeptAtTheClose().empty());
    }
    EXPECT_EQ(prompts.Shown().back().type & MB_TYPEMASK, MB_OK);
    EXPECT_TRUE(platform::DirectoryExists(Path("sys\\12.xml")));
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    EXPECT_EQ(Exists("sys\\12.xml.lock"), !c.endsTheProject);
    UnblockStore();  // for the fixture's own close
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedStoreWriteTest,
    ::testing::Values(FailedWriteCase{"stopCommand", StoreWriter::StopCommand, true},
                      FailedWriteCase{"ctrlQ", StoreWriter::CtrlQ, true},
                      FailedWriteCase{"windowClose", StoreWriter::WindowClose, true},
                      FailedWriteCase{"closeMessage", StoreWriter::CloseMessage, true},
                      FailedWriteCase{"undoAdditions", StoreWriter::UndoAdditions, true},
                      FailedWriteCase{"exitButton", StoreWriter::ExitButton, true},
                      FailedWriteCase{"insertFolder", StoreWriter::InsertFolder, false},
                      FailedWriteCase{"deleteDocument", StoreWriter::DeleteDocument, false},
                      FailedWriteCase{"projectInfo", StoreWriter::ProjectInfo, false}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& info) {
        return std::string(info.param.name);
    });

// The failure's message box runs the event loop while the window waits to go: a second close
// asked for meanwhile (a second click on "Stoppen") leaves the first to finish, once.
TEST_F(StoreWriteTest, ACloseAskedForWhileTheFailureIsToldWaitsForIt) {
    BlockStore();
    bool askedAgain = false;
    prompts.WhenMessageShown([&](const std::string&) {
        if (std::exchange(askedAgain, true)) return;
        frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(theApp.m_pMainWnd, frame);
    });
    prompts.AnswerMessage(IDNO);
    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_CLOSE);

    EXPECT_TRUE(askedAgain);
    ASSERT_EQ(prompts.MessageTexts().size(), 2u);
    EXPECT_EQ(prompts.MessageTexts()[0], ClosingQuestion());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
    UnblockStore();
}

// "Ja" tries the write again: once what stopped it is gone, the store is written, nothing is kept
// beside it, and the backup goes as at every orderly close.
TEST_F(StoreWriteTest, AFailedWriteAtTheCloseIsTriedAgain) {
    BlockStore();
    prompts.WhenMessageShown([&](const std::string& text) {
        if (text == ClosingQuestion()) UnblockStore();
    });
    prompts.AnswerMessage(IDYES);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{ClosingQuestion()});
    EXPECT_NE(Read("sys\\12.xml").find("brief"), std::string::npos);
    EXPECT_TRUE(KeptAtTheClose().empty());
    EXPECT_FALSE(Exists("sys\\12.xml~"));
}

// Where even the file beside the store cannot be written (here a file-size limit), the user may
// try again or close without the session's work; "Nee" does so, and nothing is left beside the
// store.
TEST_F(StoreWriteTest, ACloseThatCanKeepNothingLetsTheUserGiveUp) {
    BlockStore();
    prompts.AnswerMessage(IDNO);
    prompts.AnswerMessage(IDNO);
    {
        FileSizeLimit limit(100);
        frame->SendMessage(WM_CLOSE);
    }
    const std::vector<std::string> texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], ClosingQuestion());
    EXPECT_EQ(texts[1],
              "De wijzigingen van deze sessie konden ook niet in een eigen bestand naast " +
                  Path("sys/12.xml") +
                  " worden bewaard: het bestand is te groot voor dit bestandssysteem.\n\n"
                  "Wilt u het opnieuw proberen? Kies Nee om af te sluiten zonder de "
                  "wijzigingen van deze sessie.");
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(KeptAtTheClose().empty());
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    UnblockStore();
}

// A failed write in the course of the session costs nothing once the close writes the store.
TEST_F(StoreWriteTest, TheCloseWritesWhatAnEarlierFailedWriteLeftOut) {
    BlockStore();
    prompts.AnswerMessage(IDOK);
    pFolderTree->SendMessage(ID_INSERT_FOLDER);
    UnblockStore();

    frame->SendMessage(WM_CLOSE);
    EXPECT_NE(Read("sys\\12.xml").find("<name>new folder</name>"), std::string::npos);
    EXPECT_FALSE(Exists("sys\\12.xml~"));
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
}

// A second explorer on the project, here a second session of the process, wrote the store
// while this one had it open: the close keeps that store beside it and tells both names.
TEST_F(StoreWriteTest, TheCloseKeepsAStoreAnotherRunWroteAndNamesBoth) {
    const std::string otherStore = AnotherRunWritesTheStore("van de ander");

    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_CLOSE);

    const std::vector<std::string> kept = KeptStores();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Read(kept[0]), otherStore);
    EXPECT_EQ(Read("sys\\12.xml").find("van de ander"), std::string::npos);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{KeptStoreText(kept[0])});
    EXPECT_FALSE(Exists("sys\\12.xml~"));
}

// The same other explorer writes again: its newer store is kept in the place of its older one,
// which holds nothing the newer one lacks, and the message says so.
TEST_F(StoreWriteTest, ANewerStoreOfTheSameRunTakesThePlaceOfItsKeptOne) {
    AnotherRunWritesTheStore("van de ander");
    prompts.AnswerMessage(IDOK);
    ASSERT_TRUE(WriteStoreAndReport());
    const std::vector<std::string> first = KeptStores();
    ASSERT_EQ(first.size(), 1u);

    // That explorer keeps this session's store in turn.
    const std::string newer = TheSameRunWritesAgain("weer van de ander");
    ASSERT_EQ(KeptStores().size(), 2u);
    prompts.AnswerMessage(IDOK);
    ASSERT_TRUE(WriteStoreAndReport());
    const std::vector<std::string> kept = KeptStores();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), first[0]), 0);
    const auto newest = std::find_if(kept.begin(), kept.end(),
                                     [&](const std::string& file) { return Read(file) == newer; });
    ASSERT_NE(newest, kept.end());
    EXPECT_EQ(prompts.MessageTexts().back(),
              KeptStoreText(*newest) + "\n\nHet bestand " + Path(first[0]) +
                  ", dat eerder van hetzelfde programma was bewaard, is verwijderd: de wijzigingen "
                  "daarin staan ook in " +
                  Path(*newest) + ".");
}

}  // namespace
