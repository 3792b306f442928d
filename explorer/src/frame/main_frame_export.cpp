// "Export NUV": refused for a project not read whole; else the target asked for, then the
// export under a progress window that shows each of its parts.
#include "dialogs/progress_dlg.h"
#include "frame/main_frame.h"
#include "operations/saving/project_export.h"
#include "operations/saving/save_targets.h"

void CMainFrame::ExportProject() {
    if (!OpenProjectReadWhole()) {
        ReportNotReadWhole();
        return;
    }
    const std::string target = AskExportTarget();
    if (target.empty()) return;
    ExportOutcome outcome;
    {
        DialogProgress progress(this);
        outcome = ExportProjectTo(target, progress);
    }
    ReportExport(outcome);
}
