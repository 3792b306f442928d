#pragma once
// The window that shows the operations' progress: it makes the progress windows of work that
// shows its own, and keeps the running progress that the steps deep in a batch report to. The
// main frame is the host once its panes are made; without a host the operations' progress is
// seen by nobody.
#include <memory>
#include <optional>

#include "operations/progress/progress.h"

class IProgressHost {
public:
    virtual ~IProgressHost() = default;
    // A progress window of its own, shown at once.
    virtual std::unique_ptr<ProgressWindow> NewProgressWindow() = 0;
    virtual IDualProgressCallBack* RunningProgress() const = 0;
    virtual void SetRunningProgress(IDualProgressCallBack* progress) = 0;
};

// Null: no host.
void SetProgressHost(IProgressHost* host);

// The host's running progress; null when none is set.
IDualProgressCallBack* RunningProgress();
// The host's running progress when one is set, else a progress that does nothing.
IDualProgressCallBack& CurrentProgress();

// A progress display of its own: in the host's window, or in a window state nobody sees.
std::unique_ptr<DualProgressCallback> NewProgressDisplay();

// Makes progress (null: none) the host's running progress for as long as it lives, and puts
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

// The progress of work that may last: with shown, a progress display of its own
// (NewProgressDisplay) that is the running progress for as long as it lives, so that every step
// of the work shows in the one window; otherwise a progress that does nothing.
class WorkProgress {
public:
    explicit WorkProgress(bool shown);
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    IDualProgressCallBack& Progress();

private:
    std::unique_ptr<DualProgressCallback> m_display;
    DummyDualCallback m_none;
    std::optional<RunningProgressScope> m_running;
};
