/*
 * Logs each progress window the host makes. Every repaint adds an entry with the window's texts,
 * and its destruction adds a gone entry. Tasks folds the log into the order of the shown tasks.
 */
#include "progress_windows.h"

namespace {

class LoggedWindow : public ProgressWindowState {
public:
    LoggedWindow(StateHost& host, int number) : m_host(host), m_number(number) {}
    ~LoggedWindow() override { m_host.log.push_back({m_number, "", "", "", false, true}); }

    void Repaint() override {
        ProgressWindowState::Repaint();
        m_host.log.push_back({m_number, taskText, stepLabel, totalLabel, cancelVisible, false});
        if (m_host.onRepaint) m_host.onRepaint(m_host.log.back());
    }

private:
    StateHost& m_host;
    int m_number;
};

}  // namespace

std::uint32_t EveryLookLater() {
    // The counter is shared by all callers, so looks return 1000, 2000, 3000 and so on.
    static std::uint32_t now = 0;
    return now += 1000;
}

StateHost::StateHost() {
    SetProgressHost(this);
}

StateHost::~StateHost() {
    SetProgressHost(nullptr);
}

std::unique_ptr<ProgressWindow> StateHost::NewProgressWindow() {
    auto window = std::make_unique<LoggedWindow>(*this, static_cast<int>(windows.size()) + 1);
    windows.push_back(window.get());
    return window;
}

std::vector<std::string> StateHost::Tasks() const {
    std::vector<std::string> tasks;
    for (const Shown& shown : log) {
        // Consecutive repaints with one task count once, and gone entries are skipped: the tasks
        // A, A, gone, B, A give A, B, A.
        if (!shown.gone && (tasks.empty() || tasks.back() != shown.task))
            tasks.push_back(shown.task);
    }
    return tasks;
}
