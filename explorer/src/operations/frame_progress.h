#pragma once
// The main frame's progress slots as the operations use them.
#include "operations/progress_callback.h"

// The running progress when one is set, else the idle one; a progress that does nothing while
// there is no main frame.
IDualProgressCallBack& FrameProgress();

// Makes progress (null: none) the frame's running progress for as long as it lives, and puts
// back the one that ran before.
class RunningProgressScope {
public:
    explicit RunningProgressScope(IDualProgressCallBack* progress);
    ~RunningProgressScope();
    RunningProgressScope(const RunningProgressScope&) = delete;
    RunningProgressScope& operator=(const RunningProgressScope&) = delete;

private:
    IDualProgressCallBack* m_before;
};
