// The commands of the main frame's menu bar, toolbar and shortcut keys.
#include <algorithm>
#include <vector>

#include "dialogs/filter_dialog.h"
#include "dialogs/project_info_dialog.h"
#include "frame/add_batch.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/pane_send.h"
#include "frame/private_messages.h"
#include "frame/view_state.h"
#include "framework/application.h"
#include "framework/process_control.h"
#include "framework/prompts.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/same_file_flags.h"
#include "operations/folders/folder_answers.h"
#include "operations/opening/optional_columns.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/open_project_required.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "operations/project_files.h"
#include "panes/document_list/document_list.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"
#include "platform/path.h"
#include "res/resource.h"

namespace {

// Every document selected in the list, none without a list.
std::vector<document*> ListSelection() {
    // Empty when pDocumentList is null.
    std::vector<document*> documents;
    if (pDocumentList) pDocumentList->GetSelectedDocuments(documents);
    return documents;
}

bool OneDocumentType(const std::vector<document*>& documents) {
    // Each document's type is compared with the first one's. On an empty vector all_of gives true
    // without running the lambda, so front() is never read there.
    return std::all_of(documents.begin(), documents.end(), [&](document* doc) {
        return nuvGetDocumentDocumentType(doc) == nuvGetDocumentDocumentType(documents.front());
    });
}

// The metadata form over the selected documents, for the change that start begins; the form
// refreshes the panes itself.
void ChangeSelection(void (*start)(const std::vector<document*>&)) {
    // With no selection nothing happens; otherwise start prepares the change before the form runs.
    const std::vector<document*> documents = ListSelection();
    if (documents.empty()) return;
    start(documents);
    RunMetadataForm();
}

// The session backup is kept at the close, so that the next start offers to put the store back
// as it was when this session began; the program ends. A session that began while another run
// had the project open has no backup of its own: the one there is of that run's session.
void UndoAdditions() {
    if (!SessionBackupIsThisRuns()) {
        fw::ShowMessageBox(
            "De toevoegingen van deze sessie kunnen niet ongedaan worden gemaakt: "
            "de reservekopie " +
            platform::NativePath(kernel::StorePath() + kSessionBackupSuffix) +
            " is niet van het begin van deze sessie, maar van een sessie van een "
            "ander programma, dat het NUV al open had.");
        return;
    }
    fw::ShowMessageBox("De applicatie wordt afgesloten. Start deze hierna opnieuw op en kies bij "
                       "herstellen voor Ja");
    // The backup is marked to be kept before the documents are closed, so the close that follows
    // leaves it in place.
    kernel::KeepSessionBackupAtClose();
    if (CWinApp* app = AfxGetApp()) app->CloseAllDocuments(false);
}

void RebuildDocumentList() {
    // Columns are rebuilt before the content, so the content fills the columns as they now stand.
    pDocumentList->SendMessage(ID_UPDATE_COLUMNS);
    pDocumentList->SendMessage(ID_UPDATE_CONTENT);
}

}  // namespace

void CMainFrame::MapCommands() {
    MapCommand(ID_TOGGLE_INSERT_BUTTONS, [this] { ToggleInsertButtons(); });
    MapCommand(ID_FILTER_SEARCH, [this] { RunFilter(); });
    MapCommand(ID_FILTER_BUTTON, [this] { RunFilter(); });
    for (const OptionalColumn& column : kOptionalColumns) {
        // column refers to its own entry in kOptionalColumns, so each command toggles only its own
        // column.
        MapCommand(column.command, [this, &column] { ToggleColumn(column); });
    }
    MapCommand(ID_ALL_COLUMNS_ON, [this] { SetAllColumns(true); });
    MapCommand(ID_ALL_COLUMNS_OFF, [this] { SetAllColumns(false); });
    MapCommand(ID_EXIT_AT_ONCE, [this] { ExitAtOnce(); });
    MapCommand(ID_UPDATE_STATUS_COUNT, [this] { UpdateStatusCount(); });
    // The save command is forwarded to the list as ID_SAVE_DOCUMENTS_AS.
    MapCommand(ID_SAVE_DOCUMENTS, [] { pDocumentList->SendMessage(ID_SAVE_DOCUMENTS_AS); });
    MapCommand(ID_EXPORT_PROJECT, [this] { ExportProject(); });
    MapCommand(ID_EXPAND_ALL_FOLDERS, [] { pFolderTree->SendMessage(ID_EXPAND_ALL); });
    MapCommand(ID_COLLAPSE_ALL_FOLDERS, [] { pFolderTree->SendMessage(ID_COLLAPSE_ALL); });
    MapCommand(ID_NEW_FOLDER, [] {
        // The role is checked again when the command runs, beyond the menu trim.
        if (IsAdministrator()) pFolderTree->SendMessage(ID_INSERT_FOLDER);
    });
    MapCommand(ID_NEW_SUBFOLDER, [] {
        if (IsAdministrator()) pFolderTree->SendMessage(ID_INSERT_SUBFOLDER);
    });
    MapCommand(ID_PIN_SELECTION, [this] {
        // The flag flips first; then the button, the tree's selection and the metadata panel
        // follow it.
        pinSelection = !pinSelection;
        ShowPinState();
        pFolderTree->SendMessage(ID_SHOW_SELECTED_IN_TREE);
        pMetadataPanel->SendMessage(ID_SELECTION_CHANGED);
    });
    MapCommand(ID_HISTORY, [this] {
        // The history flag drives both the button state and the kernel's setting; all three panes
        // are then rebuilt under one FolderAnswers scope.
        showHistory = !showHistory;
        m_wndToolBar.SetButtonState(ID_HISTORY, showHistory ? TBSTATE_CHECKED | TBSTATE_ENABLED
                                                            : TBSTATE_ENABLED);
        kernel::SetHistory(showHistory);
        const FolderAnswers::Scope panes(FolderAnswers::Need::Documents);
        RebuildDocumentList();
        pMetadataPanel->SendMessage(ID_UPDATE_CONTENT);
        pFolderTree->SendMessage(ID_UPDATE_FOLDERS);
    });
    // Moving a folder is enabled for super administrators only. The commands themselves call the
    // tree without checking again.
    auto superAdministratorsOnly = [](CCmdUI* ui) { ui->Enable(IsSuperAdministrator()); };
    MapUpdate(ID_MOVE_FOLDER_UP, superAdministratorsOnly);
    MapUpdate(ID_MOVE_FOLDER_DOWN, superAdministratorsOnly);
    MapCommand(ID_MOVE_FOLDER_UP, [] { pFolderTree->MoveFolderUp(); });
    MapCommand(ID_MOVE_FOLDER_DOWN, [] { pFolderTree->MoveFolderDown(); });

    MapCommand(ID_IMPORT_CSV_FOLDERS, [this] { ImportFolders(); });
    MapCommand(ID_MERGE_PROJECT, [this] { MergeProject(); });

    MapCommand(ID_DELETE_DOCUMENTS, [] {
        if (pDocumentList) pDocumentList->OnDeleteDocuments();
    });
    // With no list, delete is disabled.
    MapUpdate(ID_DELETE_DOCUMENTS, [](CCmdUI* ui) {
        if (pDocumentList) {
            pDocumentList->OnUpdateDeleteDocuments(ui);
        } else {
            ui->Enable(false);
        }
    });

    MapUpdate(ID_CHANGE_INDEX, [](CCmdUI* ui) {
        const std::vector<document*> documents = ListSelection();
        // Change index needs a non-empty selection of a single document type, while change type
        // needs only a non-empty selection. Two documents of types 0 and 1 disable change index
        // but enable change type.
        ui->Enable(!documents.empty() && OneDocumentType(documents));
    });
    MapUpdate(ID_CHANGE_TYPE, [](CCmdUI* ui) { ui->Enable(!ListSelection().empty()); });

    MapCommand(ID_CHANGE_INDEX, [] { ChangeSelection(StartChangeIndex); });
    MapCommand(ID_CHANGE_TYPE, [] { ChangeSelection(StartChangeType); });
    MapCommand(ID_ADD_DOCUMENTS, [this] { AddDocuments(); });
    MapCommand(ID_ADD_SLOT, [this] { AddSlot(); });
    MapCommand(ID_UNDO_ADDITIONS, [] { UndoAdditions(); });

    MapCommand(ID_PROJECT_INFO, [this] {
        CInfo info(this);
        info.DoModal();
    });
}

void CMainFrame::AddDocuments() {
    // Adding stops at the first failing check: only administrators, with an open project read
    // whole and stored files that can be written, may add.
    if (!IsAdministrator() || !RequireOpenProject() || !RequireProjectReadWhole(kNothingAdded) ||
        !RequireStoredFilesWritable(kNothingAdded)) {
        return;
    }
    // Reset before the dialog as well; AddBatch resets the same-file answers again when a batch
    // starts.
    ResetSameFileFlags();
    fw::FileDialogRequest request;
    request.title = "Open File(s)";
    request.filter = "All Files (*.*)|*.*||";
    request.defaultExtension = "*.*";
    request.multiple = true;
    request.owner = this;
    const std::vector<std::string> files = fw::ShowOpenFilesDialog(request);
    if (!files.empty()) {
        AddBatch batch(this, static_cast<int>(files.size()));
        for (const std::string& path : files) {
            // The loop stops at the first file after a cancel in the progress display or once
            // batchAborted is set.
            if (batch.Cancelled() || batchAborted) break;
            AddFileToProject(path);
        }
        // Finish runs while the progress display is still up.
        batch.Finish();
    }
    // The panes are told from one walk of the kernel's documents.
    const FolderAnswers::Scope panes(FolderAnswers::Need::Documents);
    SendToPane(pMetadataPanel, ID_UPDATE_CONTENT);
    SendToPane(pDocumentList, ID_UPDATE_CONTENT);
    SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
    UpdateStatusCount();
}

void CMainFrame::AddSlot() {
    // Unlike AddDocuments, no read-whole or writable check is made here.
    if (!IsAdministrator() || !RequireOpenProject()) return;
    ResetSameFileFlags();
    StartNewSlot();
    RunMetadataForm();
    SendToPane(pFolderTree, ID_UPDATE_FOLDERS);
    UpdateStatusCount();
}

void CMainFrame::ToggleInsertButtons() {
    if (!IsAdministrator()) return;
    // The flag is read before it flips. Hidden buttons are shown again with the menu item checked,
    // and shown buttons are hidden with it unchecked.
    UINT state = insertButtonsHidden ? TBSTATE_ENABLED : TBSTATE_HIDDEN;
    m_wndToolBar.SetButtonState(ID_NEW_FOLDER, state);
    m_wndToolBar.SetButtonState(ID_NEW_SUBFOLDER, state);
    GetMenu()->CheckMenuItem(ID_TOGGLE_INSERT_BUTTONS, insertButtonsHidden ? MF_CHECKED : MF_UNCHECKED);
    insertButtonsHidden = !insertButtonsHidden;
}

void CMainFrame::RunFilter() {
    // The dialog's result is not looked at, so the panes are refreshed after a cancel too.
    CFilter filter(this);
    filter.DoModal();
    const FolderAnswers::Scope panes(FolderAnswers::Need::Documents);
    pFolderTree->SendMessage(ID_REFRESH_CONTENT);
    pDocumentList->SendMessage(ID_REUPDATE_CONTENT);
    pMetadataPanel->SendMessage(ID_MENU_INDICES, 0);
    // The count is of the documents that pass the filters just set.
    UpdateStatusCount();
}

void CMainFrame::ToggleColumn(const OptionalColumn& column) {
    *column.shown = !*column.shown;
    GetMenu()->CheckMenuItem(column.command, *column.shown ? MF_CHECKED : MF_UNCHECKED);
    RebuildDocumentList();
}

void CMainFrame::SetAllColumns(bool shown) {
    for (const OptionalColumn& column : kOptionalColumns) {
        // Each column's menu mark and flag are set, and the list is rebuilt once after the loop.
        GetMenu()->CheckMenuItem(column.command, shown ? MF_CHECKED : MF_UNCHECKED);
        *column.shown = shown;
    }
    RebuildDocumentList();
}

void CMainFrame::ExitAtOnce() {
    // The project is released, closing its files and removing the lock, before the process ends
    // with code 0 without the normal window close.
    ReleaseProject();
    fw::EndProcess(0);
}
