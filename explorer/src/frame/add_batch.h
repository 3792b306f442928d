#pragma once
// One batch of files added from the file dialog or dropped on the window: a progress display
// over the frame is the frame's running progress while the batch lasts, the same-file answers
// and the batch stop are reset and the add session starts the batch. Finish tells, in one
// message, what went wrong with the batch's files.
#include "dialogs/progress_dlg.h"
#include "operations/progress/progress_host.h"

class CWnd;

class AddBatch {
public:
    AddBatch(CWnd* frame, int count);
    AddBatch(const AddBatch&) = delete;
    AddBatch& operator=(const AddBatch&) = delete;

    // The user cancelled in the progress display.
    bool Cancelled() { return m_progress.IsCancelled(); }
    // Before the display goes.
    void Finish();

private:
    DialogProgress m_progress;
    RunningProgressScope m_running;
};
