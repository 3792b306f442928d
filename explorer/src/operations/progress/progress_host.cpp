/*
 * Keeps the one progress host in a function-local static and routes through it. Without a host,
 * RunningProgress is null, CurrentProgress is a shared do-nothing progress, and new displays draw
 * into an unseen ProgressWindowState.
 */
#include "operations/progress/progress_host.h"

namespace {

IProgressHost*& Host() {
    static IProgressHost* host = nullptr;
    return host;
}

}  // namespace

void SetProgressHost(IProgressHost* host) {
    Host() = host;
}

IDualProgressCallBack* RunningProgress() {
    return Host() ? Host()->RunningProgress() : nullptr;
}

IDualProgressCallBack& CurrentProgress() {
    static DummyDualCallback none;
    IDualProgressCallBack* running = RunningProgress();
    return running ? *running : none;
}

std::unique_ptr<DualProgressCallback> NewProgressDisplay() {
    std::unique_ptr<ProgressWindow> window =
        Host() ? Host()->NewProgressWindow() : std::make_unique<ProgressWindowState>();
    return std::make_unique<DualProgressCallback>(std::move(window));
}

RunningProgressScope::RunningProgressScope(IDualProgressCallBack* progress)
    : m_before(Host() ? Host()->RunningProgress() : nullptr) {
    if (Host()) Host()->SetRunningProgress(progress);
}

RunningProgressScope::~RunningProgressScope() {
    if (Host()) Host()->SetRunningProgress(m_before);
}

WorkProgress::WorkProgress(bool shown) {
    if (!shown) return;
    m_display = NewProgressDisplay();
    // m_running is declared after m_display, so it is destroyed first and restores the previous
    // progress before the display goes.
    m_running.emplace(m_display.get());
}

IDualProgressCallBack& WorkProgress::Progress() {
    return m_display ? static_cast<IDualProgressCallBack&>(*m_display) : m_none;
}
