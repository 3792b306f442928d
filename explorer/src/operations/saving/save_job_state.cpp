/*
 * Defines the save job's shared globals at their idle values, and ResetSaveJobState restores them
 * and clears the logs' clock and step watch.
 */
#include "operations/saving/save_job_state.h"

#include "operations/saving/export_folder.h"
#include "operations/saving/saved_files_log.h"

char saveMode = 0;
std::string exportPath;
std::string selectionTargetFolder;
bool jobPending = false;
int saveJobState = 0;

void ResetSaveJobState() {
    saveMode = 0;
    exportPath.clear();
    selectionTargetFolder.clear();
    jobPending = false;
    saveJobState = 0;
    SetSaveClock(nullptr);
    SetExportStepWatch(nullptr);
}
