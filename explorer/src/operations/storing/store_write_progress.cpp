/*
 * Drives the percent bar of one store write from the kernel's write callbacks. CallBack maps the
 * bytes written onto 0 to 95, Finishing maps the files released onto 95 to 99, and Written steps
 * to 100. The display is the running progress if there is one; otherwise it is a window of its
 * own, made in the constructor for a large store or by Shown after half a second. StepTo only
 * moves forward, and PumpWhenDue paints at most once per RepaintTimer interval, counted from
 * m_lastPainted.
 */
#include "operations/storing/store_write_progress.h"

#include <algorithm>

#include "operations/progress/progress_host.h"
#include "operations/progress/repaint_timer.h"

namespace {

constexpr std::uint32_t kOwnWindowAfterMilliseconds = 500;
// About what a slow disk writes in a second, the store and its write copy together.
constexpr std::uint64_t kOwnWindowAtOnceBytes = 32 << 20;

// Scales part into 0..span, with part clamped to whole; for example 48 MB of 64 MB at span 95
// gives 95 * 48 / 64 = 71. A zero whole answers span, so that stretch of the bar is filled at
// once.
int PercentOf(std::uint64_t part, std::uint64_t whole, int span) {
    return whole > 0
               ? static_cast<int>(static_cast<std::uint64_t>(span) * std::min(part, whole) / whole)
               : span;
}

}  // namespace

StoreWriteProgress::StoreWriteProgress(std::uint64_t expectedBytes, ProgressClock clock)
    : m_expected(expectedBytes),
      m_clock(clock),
      m_started(clock()),
      m_cancelHidden(RunningProgress()),
      m_shown(RunningProgress()) {
    // m_shown is already set when a running progress exists; otherwise a store of 32 MiB or more
    // gets its own window from the start.
    if (!m_shown && m_expected >= kOwnWindowAtOnceBytes) ShowOwnWindow();
    if (m_shown) Begin();
}

StoreWriteProgress::~StoreWriteProgress() {
    if (m_shown && !m_own) m_shown->SetStepFormat("%d%% gedaan", 0, 100);
}

void StoreWriteProgress::ShowOwnWindow() {
    m_own = NewProgressDisplay();
    m_own->SetTotalFormat("Totaal (1/1):", 0, 1);
    m_shown = m_own.get();
}

void StoreWriteProgress::Begin() {
    m_shown->SetText("Wegschrijven NUV");
    m_shown->SetStepFormat("%d%% gedaan", 0, 100);
    m_percent = 0;
    m_shown->Pump();
    m_lastPainted = m_clock();
}

bool StoreWriteProgress::Shown(std::uint32_t now) {
    if (m_shown) return true;
    // The unsigned subtraction still gives the elapsed time when the millisecond clock wraps.
    if (now - m_started < kOwnWindowAfterMilliseconds) return false;
    ShowOwnWindow();
    Begin();
    return true;
}

void StoreWriteProgress::CallBack(std::uint64_t written) {
    const std::uint32_t now = m_clock();
    if (!Shown(now) || now - m_lastPainted < RepaintTimer::kMilliseconds) return;
    StepTo(PercentOf(written, m_expected, kWrittenPercent));
    PumpWhenDue(now);
}

void StoreWriteProgress::Finishing(std::uint64_t released, std::uint64_t total) {
    const std::uint32_t now = m_clock();
    if (!Shown(now)) return;
    StepTo(kWrittenPercent + PercentOf(released, total, kFinishedPercent - kWrittenPercent));
    // Before the files are put on the disk, the last chance to paint for a while.
    if (released == 0) m_lastPainted = now - RepaintTimer::kMilliseconds;
    PumpWhenDue(now);
}

void StoreWriteProgress::Written() {
    if (!m_shown) return;
    StepTo(100);
    m_shown->Pump();
}

void StoreWriteProgress::StepTo(int percent) {
    for (; m_percent < percent; ++m_percent) m_shown->Step();
}

void StoreWriteProgress::PumpWhenDue(std::uint32_t now) {
    if (now - m_lastPainted < RepaintTimer::kMilliseconds) return;
    m_shown->Pump();
    m_lastPainted = now;
}
