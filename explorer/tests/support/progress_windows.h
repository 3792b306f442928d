#pragma once
// A progress host for the tests: its progress windows are window states that the test looks at,
// and each tells what it shows at every repaint, and its end, in one log. It is the host for as
// long as it lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "operations/progress/progress.h"
#include "operations/progress/progress_host.h"

// A progress clock (SetProgressClock) by which a repaint is due at every look.
std::uint32_t EveryLookLater();

class StateHost : public IProgressHost {
public:
    // One entry of the log: the window (counted from 1 in the order they were made) and what it
    // showed at a repaint, or "gone" at its end.
    struct Shown {
        int window;
        std::string task, step, total;
        bool cancelVisible;
        bool gone;
    };

    StateHost();
    ~StateHost() override;

    std::unique_ptr<ProgressWindow> NewProgressWindow() override;
    IDualProgressCallBack* RunningProgress() const override { return running; }
    void SetRunningProgress(IDualProgressCallBack* progress) override { running = progress; }

    // The task texts of the repaints in order, each once for a run of repaints that show it.
    std::vector<std::string> Tasks() const;

    std::vector<ProgressWindowState*> windows;  // made, alive while their progress is
    std::vector<Shown> log;
    IDualProgressCallBack* running = nullptr;
    // Told at each repaint of any of its windows, after the log has it.
    std::function<void(const Shown& shown)> onRepaint;
};
