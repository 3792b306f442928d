/*
 * Drives a two-bar progress: the total bar advances once at each End, and within a step the step
 * bar moves one Step call per percent. Done is throttled by the tick count between Begin and End.
 */
#include "operations/delete_progress.h"

#include "platform/clock.h"

DeleteProgress::DeleteProgress(IDualProgressCallBack& progress, int steps) : m_progress(progress) {
    m_progress.SetTotalFormat("Totaal (%d/%d):", 0, steps);
}

void DeleteProgress::Begin(const char* text) {
    m_progress.SetText(text);
    m_progress.SetStepFormat("%d%% gedaan", 0, 100);
    m_percent = 0;
    m_progress.Pump();
    m_lastRepaint = platform::TickCount();
}

void DeleteProgress::Done(int items, int total) {
    const std::uint32_t now = platform::TickCount();
    // Unsigned subtraction stays correct when the tick count wraps. Calls less than 100 ms apart
    // are dropped, so the last percent may only show at End.
    if (now - m_lastRepaint < kMillisecondsPerRepaint) return;
    m_lastRepaint = now;
    // Example: 37 of 200 items gives 100*37/200 = 18 percent. A total of zero counts as 100
    // percent.
    StepTo(total > 0 ? static_cast<int>(100LL * items / total) : 100);
    m_progress.Pump();
}

void DeleteProgress::End() {
    StepTo(100);
    m_progress.StepTotal();
    m_progress.Pump();
}

void DeleteProgress::StepTo(int percent) {
    // Only moves forward; a percent at or below m_percent makes no Step call.
    for (; m_percent < percent; ++m_percent) m_progress.Step();
}
