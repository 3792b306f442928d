/*
 * Keeps one settable clock function in a function-local static. ProgressNow calls it, or
 * platform::TickCount when it is null.
 */
#include "operations/progress/progress_clock.h"

#include "platform/clock.h"

namespace {

ProgressClock& Clock() {
    static ProgressClock clock = nullptr;
    return clock;
}

}  // namespace

void SetProgressClock(ProgressClock clock) {
    Clock() = clock;
}

std::uint32_t ProgressNow() {
    return Clock() ? Clock()() : platform::TickCount();
}

void ResetProgressClockState() {
    Clock() = nullptr;
}
