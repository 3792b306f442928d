/*
 * Drives the dual progress bars. StepTo sends one Step per percent and counts them in m_percent.
 * Within sets the range that Done maps its fraction into, and End fills the step and advances the
 * total.
 */
#include "operations/progress/step_progress.h"

#include <algorithm>

StepProgress::StepProgress(IDualProgressCallBack& progress, int steps) : m_progress(progress) {
    m_progress.SetTotalFormat("Totaal (%d/%d):", 0, steps);
}

void StepProgress::Begin(const char* text) {
    m_progress.SetText(text);
    m_progress.SetStepFormat("%d%% gedaan", 0, 100);
    m_percent = 0;
    Within(0, 100);
    m_progress.Pump();
    m_repaint.Restart();
}

void StepProgress::Within(int from, int to) {
    StepTo(from);
    m_from = from;
    m_to = to;
}

void StepProgress::Done(std::uint64_t done, std::uint64_t total) {
    if (!m_repaint.Due()) return;
    const std::uint64_t span = static_cast<std::uint64_t>(m_to - m_from);
    // Example: after Within(20, 60), Done(3, 4) steps to 20 + 40*3/4 = 50. A zero total counts as
    // the whole span, and done above total is capped at total.
    StepTo(m_from + static_cast<int>(total > 0 ? span * std::min(done, total) / total : span));
    m_progress.Pump();
}

void StepProgress::Tick() {
    if (m_repaint.Due()) m_progress.Pump();
}

void StepProgress::End() {
    StepTo(100);
    m_progress.StepTotal();
    m_progress.Pump();
}

void StepProgress::StepTo(int percent) {
    // Never steps back: a lower percent leaves the bar where it is.
    for (; m_percent < percent; ++m_percent) m_progress.Step();
}
