/*
 * Spaces repaints by the progress clock, rearming each time Due answers true.
 */
#include "operations/progress/repaint_timer.h"

#include "operations/progress/progress_clock.h"

RepaintTimer::RepaintTimer() : m_last(ProgressNow()) {}

bool RepaintTimer::Due() {
    const std::uint32_t now = ProgressNow();
    // Unsigned subtraction keeps the interval right when the clock wraps past zero.
    if (now - m_last < kMilliseconds) return false;
    m_last = now;
    return true;
}

void RepaintTimer::Restart() {
    m_last = ProgressNow();
}
