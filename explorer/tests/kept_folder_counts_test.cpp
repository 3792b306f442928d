// The folders' document counts that the panes keep between walks of the documents stay the
// kernel's own, whatever the program does to the documents.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog_input.h"
#include "form_project.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"
#include "framework/combo_box.h"
#include "framework/controls.h"
#include "framework/text_codec.h"
#include "modal_dialogs.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/folders/folder_answers.h"
#include "operations/folders/folder_hierarchy.h"
#include "operations/project/project_state.h"
#include "operations/storing/store_write.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "res/resource.h"

namespace {

// The form's project under the main frame, as an administrator sees it, with a copy of its
// files in "invoer" to merge.
class KeptFolderCountsTest : public FormTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FormTest::SetUp());
        userRole = 1;
        ownSession = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
        // The store is written before sys is copied, so the copy in invoer lists the same
        // documents; its doc folder stays empty, so none of its documents has a stored file there.
        ASSERT_TRUE(WriteStoreAndReport());
        std::filesystem::create_directories(Path("invoer/doc"));
        for (const char* part : {"template", "sys"}) {
            std::filesystem::copy(Path(part), Path("invoer") + "/" + part,
                                  std::filesystem::copy_options::recursive);
        }
        ASSERT_NE(CreateMainFrame(), nullptr);
        // The tree gets its content before the first check reads its labels.
        pFolderTree->SendMessage(ID_UPDATE_CONTENT);
        pFolderTree->SendMessage(ID_EXPAND_ALL);
    }

    // For every folder of both trees: the count and the documents the panes take are the
    // kernel's, counted afresh; and after a selection change, which renews the tree's marks,
    // every label of the tree shows the fresh count.
    void ExpectFreshCounts() {
        const FolderHierarchy hierarchy;
        // The base folders and the sub-index folders together, so both trees are checked.
        std::vector<void*> folders = hierarchy.FoldersOfType(nullptr);
        for (void* folder : hierarchy.SubIndexFolders()) folders.push_back(folder);
        // The scope stays open for the whole loop, so every FolderAnswers call below is made under
        // Need::Documents.
        const FolderAnswers::Scope scope(FolderAnswers::Need::Documents);
        for (void* folder : folders) {
            SCOPED_TRACE(nuvGetIndexListName(folder));
            const int count = nuvGetNoDocumentsInSubIndex(folder);
            EXPECT_EQ(FolderAnswers::VisibleDocumentCount(folder), count);
            std::vector<document*> kernel;
            for (int i = 0; i < count; ++i) kernel.push_back(nuvGetDocumentInSubIndex(folder, i));
            // One slot more than the kernel's count, so that a kept list longer than the kernel's
            // still shows: with 3 kernel documents, 4 slots; if the panes give 4, the vectors
            // differ.
            std::vector<document*> kept(kernel.size() + 1);
            kept.resize(
                FolderAnswers::Documents(folder, kept.data(), static_cast<int>(kept.size())));
            EXPECT_EQ(kept, kernel);
        }
        // The selection change renews the tree's marks, so the labels read below are the renewed
        // ones.
        pDocumentList->UpdateSelection();
        for (QTreeWidgetItemIterator it(pFolderTree->GetTreeCtrl()); *it; ++it) {
            void* folder = CLeftView::ItemFolder(*it);
            const int count = nuvGetNoDocumentsInSubIndex(folder);
            std::string label = nuvGetIndexListName(folder);
            // A folder with no documents shows its name alone; with 2 it shows e.g. "Post (2)".
            if (count != 0) label += " (" + std::to_string(count) + ")";
            EXPECT_EQ(fw::ToAnsi((*it)->text(0)), label);
        }
    }

    void Choose(void* folder) {
        QTreeWidget* tree = pFolderTree->GetTreeCtrl();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // The last item that matches becomes current; the assert fails the test when no item
            // holds the folder.
            if (CLeftView::ItemFolder(*it) == folder) tree->setCurrentItem(*it);
        }
        ASSERT_EQ(CLeftView::ItemFolder(tree->currentItem()), folder);
    }

    // The documents of the folder listed and all selected.
    void SelectAllOf(void* folder) {
        Choose(folder);
        CListCtrl& list = pDocumentList->ListCtrl();
        // Every row is selected before UpdateSelection, so the commands that follow act on all
        // listed documents.
        for (int row = 0; row < list.GetItemCount(); ++row) {
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
        pDocumentList->UpdateSelection();
    }

    // A click on the folder named name in the form's tree.
    static void ClickFormFolder(CWnd& form, const std::string& name) {
        CTreeCtrl& tree = *fw::BoundControl<CTreeCtrl>(&form, IDC_FORM_TREE);
        for (QTreeWidgetItemIterator it(tree.TreeWidget()); *it; ++it) {
            // A prefix test on "name  (": "Post" matches "Post  (3)" but not "Postbus  (3)".
            if (tree.GetItemText(*it).rfind(name + "  (", 0) != 0) continue;
            // The item is scrolled into view and the events are run, so its label rectangle is
            // laid out before the click at its centre.
            tree.EnsureVisible(*it);
            QApplication::processEvents();
            QRect label;
            ASSERT_TRUE(tree.GetItemRect(*it, &label, TRUE));
            QTest::mouseClick(tree.TreeWidget()->viewport(), Qt::LeftButton, {}, label.center());
            return;
        }
        // Reached only when no item of the form's tree matched.
        ADD_FAILURE() << "no folder " << name << " in the form";
    }

    static void ChooseEntryNamed(CWnd& dialog, UINT id, const char* text) {
        const int entry = fw::BoundControl<CComboBox>(&dialog, id)->ComboBox()->findText(text);
        // findText gives -1 for a missing text, which fails here.
        ASSERT_GE(entry, 0) << text;
        ChooseEntry(dialog, id, entry);
    }

    // In the form: the type chosen, and the field given the value and ticked.
    static void ChooseTypeWithValue(CWnd& form, const char* type, const std::string& field,
                                    const char* value) {
        ChooseEntryNamed(form, IDC_FORM_DOCUMENT_TYPE, type);
        for (int i = 0; i < kFormElementLines; ++i) {
            // The form's labels show the field after three spaces; only the first matching line
            // gets the value and the tick.
            if (form.GetDlgItemText(IDC_FORM_LINE_LABELS[i]) != "   " + field) continue;
            TypeInto(form, IDC_FORM_LINE_EDITS[i], value);
            ClickControl(form, IDC_FORM_LINE_CHECKS[i]);
            return;
        }
        ADD_FAILURE() << "no line " << field << " in the form";
    }

    // The command, which shows one dialog, answered.
    void RunCommand(UINT command, ModalDialogs::Action answer) {
        // The count before the command lets the assert demand exactly one dialog, which the queued
        // action answers.
        const int shown = dialogs.Shown();
        dialogs.Then(std::move(answer));
        pMainFrame->SendMessage(WM_COMMAND, command);
        ASSERT_EQ(dialogs.Shown(), shown + 1) << "command " << command;
    }

    void AddFile(const std::string& name) {
        Write("in/" + name, "inhoud van " + name);
        // The open-files prompt is answered with the file just written, and the form then puts it
        // into Post.
        prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("in/" + name)});
        RunCommand(ID_ADD_DOCUMENTS, [](CWnd* form) {
            ClickFormFolder(*form, "Post");
            ClickControl(*form, IDOK);
        });
    }

    void Filter(const std::function<void(CWnd& filter)>& settings) {
        RunCommand(ID_FILTER_SEARCH, [settings](CWnd* filter) {
            // All filters are cleared first, so only the given settings apply; an empty settings
            // function leaves them all cleared.
            ClickControl(*filter, IDC_FILTER_CLEAR_ALL);
            settings(*filter);
            ClickControl(*filter, IDOK);
        });
    }

    // Holds the answers queued for the modal dialogs and counts the dialogs shown.
    ModalDialogs dialogs;
};

// Each change goes the way of the program's own commands; the counts are checked after each,
// so every change starts from counts kept at the check before it.
TEST_F(KeptFolderCountsTest, FollowEveryChangeOfTheDocuments) {
    // The changes run in order, and each depends on those before it: the move needs the two files
    // added into Post, the type change acts on the moved documents while their type is hidden, and
    // the Zwolle value is given under the Utrecht filter.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a folder chosen", [&] { Choose(archief); }},
        {"a file added into Post", [&] { AddFile("verslag.pdf"); }},
        {"another file added", [&] { AddFile("notulen.txt"); }},
        {"the added documents moved to 2014",
         [&] {
             SelectAllOf(post);
             RunCommand(ID_CHANGE_INDEX, [](CWnd* form) {
                 ClickFormFolder(*form, "2014");
                 ClickControl(*form, IDOK);
             });
         }},
        {"a document type hidden", [&] { pMainFrame->SendMessage(kDocumentTypeMessages[2]); }},
        {"documents given the hidden type with a value",
         [&] {
             // The documents moved to 2014 are selected while their type is hidden.
             SelectAllOf(year2014);
             RunCommand(ID_CHANGE_TYPE, [](CWnd* form) {
                 ChooseTypeWithValue(*form, "Documenttype lang", "plaats", "Utrecht");
                 ClickControl(*form, IDOK);
             });
         }},
        {"the type shown again", [&] { pMainFrame->SendMessage(kDocumentTypeMessages[2]); }},
        {"history shown", [&] { pMainFrame->SendMessage(WM_COMMAND, ID_HISTORY); }},
        {"a metadata filter",
         [&] {
             Filter([](CWnd& filter) {
                 ClickControl(filter, IDC_FILTER_METADATA_ON);
                 TypeInto(filter, IDC_FILTER_METADATA_VALUE, "Utrecht");
                 ChooseEntryNamed(filter, IDC_FILTER_METADATA_FIELD, "plaats");
             });
         }},
        {"a value that no longer passes the filter",
         [&] {
             // The same documents get a value the Utrecht filter no longer passes, so they drop
             // out of the filtered counts.
             SelectAllOf(year2014);
             RunCommand(ID_CHANGE_TYPE, [](CWnd* form) {
                 ChooseTypeWithValue(*form, "Documenttype lang", "plaats", "Zwolle");
                 ClickControl(*form, IDOK);
             });
         }},
        {"a file-name filter",
         [&] {
             Filter([](CWnd& filter) {
                 ClickControl(filter, IDC_FILTER_FILE_NAME_ON);
                 TypeInto(filter, IDC_FILTER_FILE_NAME, "verslag");
             });
         }},
        {"the filters cleared", [&] { Filter([](CWnd&) {}); }},
        {"documents deleted",
         [&] {
             SelectAllOf(year2014);
             // The confirmation answer is queued before the delete asks for it.
             prompts.AnswerMessage(IDOK);
             pDocumentList->OnDeleteDocuments();
         }},
        {"the project merged with its copy",
         [&] {
             // The folder prompt is answered with the copy made in SetUp.
             prompts.AnswerPaths(fw::PromptKind::BrowseFolder, {Path("invoer")});
             prompts.AnswerMessage(IDOK);  // the copies whose stored files were not there
             pMainFrame->SendMessage(WM_COMMAND, ID_MERGE_PROJECT);
         }},
        {"folders imported",
         [&] {
             // The import file holds a single ADD line naming Post and Nieuw.
             Write("mappen.csv", "ADD,Post,Nieuw\n");
             prompts.AnswerPaths(fw::PromptKind::OpenFiles, {Path("mappen.csv")});
             prompts.AnswerMessage(IDOK);
             pMainFrame->SendMessage(WM_COMMAND, ID_IMPORT_CSV_FOLDERS);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // The first change whose counts fail stops the loop, since every later change would start
        // from those wrong counts; the trace names the change.
        ASSERT_NO_FATAL_FAILURE(ExpectFreshCounts());
    }
}

}  // namespace
