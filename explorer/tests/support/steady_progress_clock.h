#pragma once
// A progress clock (SetProgressClock) that moves on by the same time at every look, so that a
// test tells the repaints of long work by the calls the work makes, not by how long it takes.
// At a repaint's interval a look, every repaint the work asks for is due. The tick count is the
// clock again afterwards.
#include <cstdint>

#include "operations/progress/progress_clock.h"

class SteadyProgressClock {
public:
    explicit SteadyProgressClock(std::uint32_t millisecondsPerLook) {
        perLook = millisecondsPerLook;
        SetProgressClock(Tick);
    }
    ~SteadyProgressClock() { SetProgressClock(nullptr); }
    SteadyProgressClock(const SteadyProgressClock&) = delete;
    SteadyProgressClock& operator=(const SteadyProgressClock&) = delete;

private:
    static inline std::uint32_t perLook = 0;

    static std::uint32_t Tick() {
        static std::uint32_t now = 0;
        return now += perLook;
    }
};
