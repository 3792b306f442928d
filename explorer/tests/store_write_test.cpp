#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "dialogs/project_info_dialog.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/project_state.h"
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
        return "Het NUV kon niet worden weggeschreven naar " + Path("sys\\12.xml") +
               "; de laatste wijzigingen staan niet in dit bestand.\n\nZolang het NUV niet is "
               "weggeschreven, blijft de reservekopie sys\\12.xml~ bewaard en biedt de volgende "
               "start aan de vorige sessie te herstellen.";
    }

    CMainFrame* frame = nullptr;
};

enum class StoreWriter { Close, ExitButton, InsertFolder, DeleteDocument, ProjectInfo };

struct FailedWriteCase {
    const char* name;
    StoreWriter writer;
    bool endsTheProject;  // the close or the exit button: the backup must outlive it
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedStoreWriteTest : public StoreWriteTest,
                             public ::testing::WithParamInterface<FailedWriteCase> {
protected:
    void Run(StoreWriter writer) {
        switch (writer) {
        case StoreWriter::Close: frame->SendMessage(WM_CLOSE); break;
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
            dialogs.Then([](CWnd* info) { ClickControl(*info, IDOK); });
            CInfo(frame).DoModal();
            break;
        }
        }
    }
};

TEST_P(FailedStoreWriteTest, IsToldOnceNamingTheStore) {
    const FailedWriteCase& c = GetParam();
    BlockStore();
    prompts.AnswerMessage(IDOK);
    Run(c.writer);

    const std::vector<std::string> texts = prompts.MessageTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), FailureText()), 1);
    ASSERT_FALSE(prompts.Shown().empty());
    EXPECT_EQ(prompts.Shown().back().text, FailureText());
    EXPECT_EQ(prompts.Shown().back().type & MB_TYPEMASK, MB_OK);
    EXPECT_TRUE(platform::DirectoryExists(Path("sys\\12.xml")));
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    EXPECT_EQ(Exists("sys\\12.xml.lock"), !c.endsTheProject);
    UnblockStore();  // for the fixture's own close
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedStoreWriteTest,
    ::testing::Values(FailedWriteCase{"close", StoreWriter::Close, true},
                      FailedWriteCase{"exitButton", StoreWriter::ExitButton, true},
                      FailedWriteCase{"insertFolder", StoreWriter::InsertFolder, false},
                      FailedWriteCase{"deleteDocument", StoreWriter::DeleteDocument, false},
                      FailedWriteCase{"projectInfo", StoreWriter::ProjectInfo, false}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& info) {
        return std::string(info.param.name);
    });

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

}  // namespace
