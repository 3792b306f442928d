#pragma once
// The progress of work done in steps (deleting documents, the close, emptying stored files):
// the lower bar counts the steps, the upper bar the part of the current step done, in percent,
// repainted when a repaint is due (RepaintTimer), so that the windows keep painting while a
// step runs.
#include <cstdint>

#include "operations/progress/progress_callback.h"
#include "operations/progress/repaint_timer.h"

class StepProgress {
public:
    StepProgress(IDualProgressCallBack& progress, int steps);

    IDualProgressCallBack& Progress() { return m_progress; }

    // A step begins, named by text.
    void Begin(const char* text);
    // What follows of the step takes the upper bar from percent from to percent to (at the
    // step's beginning 0 to 100).
    void Within(int from, int to);
    // done of the part's total are done.
    void Done(std::uint64_t done, std::uint64_t total);
    // The step goes on: the windows are painted when they were not for a while.
    void Tick();
    // The step is done.
    void End();

private:
    void StepTo(int percent);

    IDualProgressCallBack& m_progress;
    int m_percent = 0;
    int m_from = 0;
    int m_to = 100;
    RepaintTimer m_repaint;
};
