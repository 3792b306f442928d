#include "operations/progress/repaint_timer.h"

#include "platform/clock.h"

namespace {

RepaintTimer::Clock timersClock = platform::TickCount;

}  // namespace

RepaintTimer::RepaintTimer() : m_clock(timersClock), m_last(m_clock()) {}

bool RepaintTimer::Due() {
    const std::uint32_t now = m_clock();
    if (now - m_last < kMilliseconds) return false;
    m_last = now;
    return true;
}

void RepaintTimer::SetClock(Clock newClock) {
    timersClock = newClock ? newClock : platform::TickCount;
}

void ResetRepaintTimerState() {
    RepaintTimer::SetClock(nullptr);
}
