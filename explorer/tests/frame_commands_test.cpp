#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/nuv_app.h"
#include "dialog_input.h"
#include "explorer_fixture.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "modal_dialogs.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/same_file_flags.h"
#include "operations/progress/progress.h"
#include "operations/progress/progress_host.h"
#include "operations/project/project_state.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "res/resource.h"

namespace {

// What the metadata form saw each time it ran.
struct FormRun {
    int mode;
    std::string path;
    int batchTotal;
    std::vector<document*> editedDocuments;
};

class FrameCommandsTest : public ExplorerTest {
protected:
    // The project open with the frame over it, for a user of role; the metadata form is
    // recorded and, for a file of a batch, adds its document to the project.
    CMainFrame* OpenWithFrame(int role) {
        WriteProject();
        OpenProject();
        userRole = role;
        SetAddItemForm([this] { RunForm(); });
        return CreateMainFrame();
    }

    void RunForm() {
        runs.push_back({addSession.mode, addSession.fileFacts.path, addSession.batchTotal,
                        addSession.editedDocuments});
        if (addSession.mode == 1) {
            document* added = nuvInsertDocument(nuvGetDocumentType(0));
            nuvSetDocumentFileName(added, addSession.fileFacts.name.c_str());
            nuvSetDocumentFileExtension(added, addSession.fileFacts.extension.c_str());
            nuvSetDocumentBaseIndex(added, nuvGetBaseIndexListRootElement(0));
        }
        if (duringForm) duringForm();
    }

    void Drop(const std::vector<std::string>& paths) {
        DropFiles drop(paths);
        pMainFrame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
    }

    std::vector<std::string> FormPaths() const {
        std::vector<std::string> paths;
        for (const FormRun& run : runs) paths.push_back(run.path);
        return paths;
    }

    std::string StatusCount() const { return pMainFrame->StatusBar().GetPaneText(1); }

    std::vector<FormRun> runs;
    std::function<void()> duringForm;
};

struct RoleCase {
    const char* name;
    int role;
    bool adds;
};

void PrintTo(const RoleCase& c, std::ostream* out) { *out << c.name; }

class AddCommandRolesTest : public FrameCommandsTest, public ::testing::WithParamInterface<RoleCase> {};

// Ctrl+N, Ctrl+T and a drop add for administrators; for anyone else they do nothing at all.
TEST_P(AddCommandRolesTest, OnlyAdministratorsAdd) {
    const RoleCase& c = GetParam();
    CMainFrame* frame = OpenWithFrame(c.role);
    Write("rapport.pdf", "rapport");
    Write("memo.txt", "memo");
    if (c.adds) prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("rapport.pdf")});
    Press(frame->GetWidget(), Qt::Key_N, Qt::ControlModifier);
    Press(frame->GetWidget(), Qt::Key_T, Qt::ControlModifier);
    Drop({Path("memo.txt")});
    if (!c.adds) {
        EXPECT_TRUE(prompts.Shown().empty());
        EXPECT_TRUE(runs.empty());
        EXPECT_EQ(theApp.GetDocTemplate()->GetOnlyDocument()->GetPathName(), "");
        return;
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].mode, 1);
    EXPECT_EQ(runs[0].path, Path("rapport.pdf"));
    EXPECT_EQ(runs[1].mode, 0);  // the slot
    EXPECT_TRUE(runs[1].editedDocuments.empty());
    EXPECT_EQ(runs[2].mode, 1);
    EXPECT_EQ(runs[2].path, Path("memo.txt"));
    EXPECT_EQ(StatusCount(), "Documenten: 4");
}

INSTANTIATE_TEST_SUITE_P(Roles, AddCommandRolesTest,
                         ::testing::Values(RoleCase{"administrator", 1, true},
                                           RoleCase{"ordinaryUser", 2, false}),
                         [](const ::testing::TestParamInfo<RoleCase>& info) { return info.param.name; });

TEST_F(FrameCommandsTest, TheFileDialogAsksForExistingFilesAndRefreshesEvenWhenCancelled) {
    CMainFrame* frame = OpenWithFrame(1);
    TakeSent();
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {});
    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown().front().text, "Open File(s)");
    EXPECT_TRUE(runs.empty());
    std::vector<Sent> sent = TakeSent();
    std::erase_if(sent, [&](const Sent& s) { return s.target == frame; });
    EXPECT_EQ(sent, (std::vector<Sent>{{pMetadataPanel, ID_UPDATE_CONTENT, 0},
                                       {pDocumentList, ID_UPDATE_CONTENT, 0},
                                       {pFolderTree, ID_UPDATE_FOLDERS, 0}}));
    nuvSetDocumentFileNameFilter("brief");
    prompts.AnswerPaths(fw::PromptKind::OpenFiles, {});
    frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    EXPECT_EQ(StatusCount(), "Documenten: 1");
}

struct StopCase {
    const char* name;
    bool dropped;                 // else chosen in the file dialog
    std::function<void()> stop;  // done while the first file's form runs
    std::size_t formRuns;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class AddBatchTest : public FrameCommandsTest, public ::testing::WithParamInterface<StopCase> {};

// One batch per command or drop, with its progress as the frame's running progress; a cancel in
// the progress or a stopped batch adds no further file.
TEST_P(AddBatchTest, FilesAreAddedInOrderUntilTheBatchStops) {
    const StopCase& c = GetParam();
    CMainFrame* frame = OpenWithFrame(1);
    std::vector<std::string> files;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
        Write(name, name);
        files.push_back(Path(name));
    }
    // The batch's progress as the first form sees it.
    std::string totalFormat;
    int totalCount = 0, divisor = 0;
    duringForm = [&] {
        if (runs.size() != 1) return;
        if (auto* progress = dynamic_cast<DualProgressCallback*>(&CurrentProgress())) {
            totalFormat = progress->totalFormat;
            totalCount = progress->totalCount;
            divisor = progress->divisor;
        }
        if (c.stop) c.stop();
    };
    if (c.dropped) {
        Drop(files);
    } else {
        prompts.AnswerPaths(fw::PromptKind::OpenFiles, files);
        frame->SendMessage(WM_COMMAND, ID_ADD_DOCUMENTS);
    }
    const std::vector<std::string> added(files.begin(), files.begin() + c.formRuns);
    EXPECT_EQ(FormPaths(), added);
    EXPECT_EQ(totalFormat, "Toevoegen (%d/%d):");
    EXPECT_EQ(totalCount, 3);
    EXPECT_EQ(divisor, 5);
    EXPECT_EQ(runs.front().batchTotal, 3);
    EXPECT_EQ(frame->RunningProgress(), nullptr);
    EXPECT_EQ(StatusCount(), "Documenten: " + std::to_string(2 + c.formRuns));
}

const auto kCancel = [] { CurrentProgress().Cancel(); };
const auto kAbort = [] { batchAborted = true; };

INSTANTIATE_TEST_SUITE_P(
    Stops, AddBatchTest,
    ::testing::Values(StopCase{"dialogWhole", false, nullptr, 3},
                      StopCase{"dialogCancelled", false, kCancel, 1},
                      StopCase{"dialogAborted", false, kAbort, 1},
                      StopCase{"dropWhole", true, nullptr, 3},
                      StopCase{"dropCancelled", true, kCancel, 1},
                      // The drop opens every later file; the add returns at once for each.
                      StopCase{"dropAborted", true, kAbort, 1}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Every drop reaches the add: a file dropped again is asked about as a file the project has, and
// a file named "nofile" is added like any other.
TEST_F(FrameCommandsTest, EveryDroppedPathReachesTheAdd) {
    OpenWithFrame(1);
    std::vector<document*> asked;
    SetSameFileQuestion([&](document* found, int) { asked.push_back(found); });
    Write("rapport.pdf", "inhoud");
    Write("nofile", "inhoud");
    Drop({Path("rapport.pdf")});
    EXPECT_TRUE(asked.empty());
    Drop({Path("rapport.pdf")});
    Drop({Path("nofile")});
    EXPECT_EQ(FormPaths(),
              (std::vector<std::string>{Path("rapport.pdf"), Path("rapport.pdf"), Path("nofile")}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_STREQ(nuvGetDocumentFileName(asked.front()), "rapport");
    EXPECT_EQ(StatusCount(), "Documenten: 5");
}

class DropKeepsTheWindowTest : public FrameCommandsTest, public ::testing::WithParamInterface<int> {
protected:
    static QTreeWidgetItem* ItemOf(void* folder) {
        for (QTreeWidgetItemIterator it(pFolderTree->GetTreeCtrl()); *it; ++it) {
            if (CLeftView::ItemFolder(*it) == folder) return *it;
        }
        return nullptr;
    }
};

// A drop adds its files and leaves the window as the add command does: the index level shown,
// the opened folders, the chosen folder and the title; the document takes no dropped path, so
// neither does the recent-file list.
TEST_P(DropKeepsTheWindowTest, TheTreeTheChosenFolderAndTheTitleStay) {
    const int level = GetParam();
    CMainFrame* frame = OpenWithFrame(1);
    theApp.LoadStdProfileSettings(4);
    sub_index_type* type = nuvGetSubIndexType(0);
    void* parent = level == 0 ? static_cast<void*>(nuvGetBaseIndexListRootElement(0))
                              : static_cast<void*>(nuvInsertSubIndex("Zaken", nullptr, type));
    void* chosen =
        level == 0
            ? static_cast<void*>(nuvInsertBaseIndex("Brieven", static_cast<base_index*>(parent)))
            : static_cast<void*>(
                  nuvInsertSubIndex("Lopend", static_cast<sub_index*>(parent), type));
    pFolderTree->SendMessage(ID_MENU_INDICES, level);
    ItemOf(parent)->setExpanded(true);
    pFolderTree->GetTreeCtrl()->setCurrentItem(ItemOf(chosen));
    ASSERT_EQ(frame->GetWindowText(), "NUV verkenner - nuv");
    Write("memo.txt", "memo");

    Drop({Path("memo.txt")});
    ASSERT_EQ(FormPaths(), std::vector<std::string>{Path("memo.txt")});
    EXPECT_EQ(currentIndexType, level);
    ASSERT_NE(ItemOf(parent), nullptr);
    EXPECT_TRUE(ItemOf(parent)->isExpanded());
    EXPECT_EQ(pFolderTree->GetTreeCtrl()->currentItem(), ItemOf(chosen));
    EXPECT_EQ(currentTreeItem, ItemOf(chosen));
    EXPECT_EQ(currentFolder, chosen);
    EXPECT_EQ(frame->GetWindowText(), "NUV verkenner - nuv");
    EXPECT_EQ(theApp.GetDocTemplate()->GetOnlyDocument()->GetPathName(), "");
    for (const std::string& recent : theApp.GetProfile().RecentFiles()) {
        EXPECT_EQ(recent.find("memo.txt"), std::string::npos) << recent;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DropKeepsTheWindowTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? "baseIndex" : "subIndex";
                         });

TEST_F(FrameCommandsTest, ADropIsRefusedWhileAModalDialogRuns) {
    OpenWithFrame(1);
    Write("rapport.pdf", "inhoud");
    QDialog modal(pMainFrame->GetWidget());
    QTimer::singleShot(0, &modal, [&] {
        Drop({Path("rapport.pdf")});
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(runs.empty());
    Drop({Path("rapport.pdf")});
    EXPECT_EQ(runs.size(), 1u);
}

// An administrator whose project lacked its templates has a window without a project: Ctrl+N,
// Ctrl+T, a drop, the folder import and Ctrl+M each say so, and ask for nothing further.
TEST_F(FrameCommandsTest, WithoutAProjectTheChangeCommandsSaySo) {
    userRole = 1;
    SetAddItemForm([this] { RunForm(); });
    CMainFrame* frame = CreateMainFrame();
    Write("rapport.pdf", "rapport");
    for (int i = 0; i < 5; ++i) prompts.AnswerMessage(IDOK);
    Press(frame->GetWidget(), Qt::Key_N, Qt::ControlModifier);
    Press(frame->GetWidget(), Qt::Key_T, Qt::ControlModifier);
    Drop({Path("rapport.pdf")});
    frame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS);
    Press(frame->GetWidget(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>(5, "Er is geen NUV geopend."));
    EXPECT_EQ(prompts.Shown().size(), 5u);  // no file dialog and no folder browser
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(theApp.GetDocTemplate()->GetOnlyDocument()->GetPathName(), "");
}

TEST_F(FrameCommandsTest, InformationShowsTheProjectInfoToEveryUser) {
    CMainFrame* frame = OpenWithFrame(2);
    QString caption;
    ModalDialogs dialogs;
    dialogs.Then([&](CWnd* info) {
        caption = info->GetWidget()->windowTitle();
        PressEscape(*info);
    });
    Press(frame->GetWidget(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(caption, QStringLiteral("Project Info"));
}

class UndoAdditionsTest : public FrameCommandsTest, public ::testing::WithParamInterface<int> {};

// The undo of additions ends the program for every user and keeps the session backup, so that
// the next start offers the store back as it was.
TEST_P(UndoAdditionsTest, EndsTheProgramKeepingTheBackup) {
    CMainFrame* frame = OpenWithFrame(GetParam());
    ASSERT_TRUE(Exists("sys\\12.xml~"));
    prompts.AnswerMessage(IDOK);
    frame->SendMessage(WM_COMMAND, ID_UNDO_ADDITIONS);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    const ScriptedPrompts::Record& shown = prompts.Shown().front();
    EXPECT_EQ(shown.text,
              "De applicatie wordt afgesloten. Start deze hierna opnieuw op en kies bij herstellen "
              "voor Ja");
    EXPECT_EQ(shown.caption, "NUV verkenner");
    EXPECT_EQ(shown.type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(Exists("sys\\12.xml~"));
    EXPECT_FALSE(Exists("sys\\12.xml.lock"));
}

INSTANTIATE_TEST_SUITE_P(Roles, UndoAdditionsTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "administrator" : "ordinaryUser";
                         });

}  // namespace
