#pragma once
// When long work lets its window repaint: about every 100 ms by the program's tick count, so
// that the window keeps painting and its progress moves while the painting costs the work
// little. Tests set a clock of their own, which tells each repaint by the calls made.
#include <cstdint>

class RepaintTimer {
public:
    static constexpr std::uint32_t kMilliseconds = 100;
    // Milliseconds since an arbitrary start, as platform::TickCount.
    using Clock = std::uint32_t (*)();

    RepaintTimer();
    // True once kMilliseconds have passed since the timer was made or last answered true.
    bool Due();

    // The clock of the timers made from now on; null: platform::TickCount.
    static void SetClock(Clock clock);

private:
    Clock m_clock;
    std::uint32_t m_last;
};

// The tick count again for the timers' clock.
void ResetRepaintTimerState();
