/*
 * Returns every program-wide variable to its start-up value by calling each owning file's reset
 * function in turn.
 */
#include "app/program_state.h"

#include "app/nuv_app.h"
#include "app/operation_windows.h"
#include "dialogs/filter_dialog.h"
#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/view_state.h"
#include "operations/adding/add_file.h"
#include "operations/closing/closing_store_write.h"
#include "operations/folders/folder_answers.h"
#include "operations/name_left.h"
#include "operations/progress/progress_clock.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "operations/saving/save_job_state.h"
#include "operations/stored_files/conversions_record.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/doc_temporaries.h"
#include "panes/document_list/document_list_state.h"
#include "panes/folder_tree/folder_tree.h"
#include "panes/metadata_panel.h"

// A new file with program-wide variables needs its reset call added here, or its values survive a
// reset.
void ResetProgramState() {
    ResetApplicationState();
    ResetProjectState();
    ResetViewState();
    ResetPanePointers();
    ResetMainFrameState();
    ResetFolderTreeState();
    ResetFolderAnswersState();
    ResetDocumentListState();
    ResetMetadataPanelState();
    ResetAddFileState();
    ResetClosingStoreWriteState();
    ResetProgramRunsState();
    // The add pipeline gets its dialogs again here, as InitInstance gives them at start-up.
    InstallOperationWindows();
    ResetSaveJobState();
    ResetFilterDialogState();
    ResetDocTemporariesState();
    ResetDocFolderState();
    ResetConversionsRecordState();
    ResetProgressClockState();
    ResetNameLeftState();
}
