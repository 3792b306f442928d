/*
 * Gives the operations the main frame's progress, or a do-nothing one when there is no frame, and
 * swaps the frame's running progress for the life of a scope.
 */
#include "operations/frame_progress.h"

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"

IDualProgressCallBack& FrameProgress() {
    static DummyDualCallback none;
    return pMainFrame ? *pMainFrame->CurrentProgress() : none;
}

RunningProgressScope::RunningProgressScope(IDualProgressCallBack* progress)
    : m_before(pMainFrame ? pMainFrame->RunningProgress() : nullptr) {
    if (pMainFrame) pMainFrame->SetRunningProgress(progress);
}

RunningProgressScope::~RunningProgressScope() {
    if (pMainFrame) pMainFrame->SetRunningProgress(m_before);
}
