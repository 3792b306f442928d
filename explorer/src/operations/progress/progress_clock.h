#pragma once
// The clock that paces the repaints of long work, in milliseconds: platform::TickCount, unless
// a test set another.
#include <cstdint>

using ProgressClock = std::uint32_t (*)();

// Null: platform::TickCount again.
void SetProgressClock(ProgressClock clock);
std::uint32_t ProgressNow();

void ResetProgressClockState();
