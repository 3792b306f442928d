// "Export NUV": the target asked for, then the export under the busy display.
#include "frame/main_frame.h"
#include "operations/progress.h"
#include "operations/project_export.h"
#include "operations/save_targets.h"

void CMainFrame::ExportProject() {
    const std::string target = AskExportTarget();
    if (target.empty()) return;
    ExportOutcome outcome;
    {
        DualProgressCallback progress(this);
        progress.ShowBusy("Exporteren...");
        outcome = ExportProjectTo(target);
    }
    ReportExport(outcome);
}
