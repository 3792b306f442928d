/*
 * Drives one StoreWriteProgress from the kernel's write callbacks. The constructor picks where
 * progress shows: the running progress, or, for a large store, a window of its own made at once.
 * It then paints the start. CallBack makes the own window late when none was shown, caps the bytes
 * written at the expected size, and repaints at most every 100 ms.
 */
#include "operations/store_write_progress.h"

#include <algorithm>

#include "operations/progress_host.h"

namespace {

constexpr std::uint32_t kMillisecondsPerRepaint = 100;
constexpr std::uint32_t kOwnWindowAfterMilliseconds = 500;
// About what a slow disk writes in a second, the store and its write copy together.
constexpr std::uint64_t kOwnWindowAtOnceBytes = 32 << 20;

}  // namespace

StoreWriteProgress::StoreWriteProgress(std::uint64_t expectedBytes, Clock clock)
    : m_expected(expectedBytes), m_clock(clock), m_started(clock()), m_shown(RunningProgress()) {
    // A store of 32 MiB or more gets its own window before any byte is written, since it is taken
    // to last about a second on a slow disk.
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
    m_shown->SetSize(m_expected);
    m_shown->Pump();
    m_lastPainted = m_clock();
}

void StoreWriteProgress::CallBack(std::uint64_t written) {
    const std::uint32_t now = m_clock();
    if (!m_shown) {
        // Unsigned subtraction gives the elapsed ticks even when the 32-bit tick count wraps.
        if (now - m_started < kOwnWindowAfterMilliseconds) return;
        ShowOwnWindow();
        Begin();
    }
    if (now - m_lastPainted < kMillisecondsPerRepaint) return;
    // A store that grew past the size expected stays at the full bar, and m_reported never goes
    // down.
    const std::uint64_t reached = std::min(written, m_expected);
    ReportProgress(*m_shown, m_reported, reached);
    m_reported = std::max(m_reported, reached);
    m_shown->Pump();
    m_lastPainted = now;
}
