#pragma once
// When long work lets its window repaint: about every 100 ms by the progress clock
// (progress_clock.h), so that the window keeps painting and its progress moves while the
// painting costs the work little.
#include <cstdint>

class RepaintTimer {
public:
    static constexpr std::uint32_t kMilliseconds = 100;

    RepaintTimer();
    // True once kMilliseconds have passed since the timer was made, restarted or last answered
    // true.
    bool Due();
    // The interval begins anew: the window was just painted.
    void Restart();

private:
    std::uint32_t m_last;
};
