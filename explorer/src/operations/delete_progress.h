#pragma once
// The progress of deleting documents and of emptying their stored files: the lower bar counts
// the steps, the upper bar the part of the current step done, in percent, repainted at most every
// kMillisecondsPerRepaint.
#include <cstdint>

#include "operations/progress_callback.h"

class DeleteProgress {
public:
    static constexpr std::uint32_t kMillisecondsPerRepaint = 100;

    DeleteProgress(IDualProgressCallBack& progress, int steps);

    // A step begins, named by text.
    void Begin(const char* text);
    // items of the step's total are done.
    void Done(int items, int total);
    // The step is done.
    void End();

private:
    void StepTo(int percent);

    IDualProgressCallBack& m_progress;
    int m_percent = 0;
    std::uint32_t m_lastRepaint = 0;
};
