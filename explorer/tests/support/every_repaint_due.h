#pragma once
// A clock for the repaints of long work that moves on by a repaint's interval at every look,
// so that every repaint the work asks for is due: a test tells the repaints by the calls the
// work makes, not by how long it takes. The tick count is the clock again afterwards.
#include "operations/progress/repaint_timer.h"

class EveryRepaintDue {
public:
    EveryRepaintDue() { RepaintTimer::SetClock(Tick); }
    ~EveryRepaintDue() { RepaintTimer::SetClock(nullptr); }
    EveryRepaintDue(const EveryRepaintDue&) = delete;
    EveryRepaintDue& operator=(const EveryRepaintDue&) = delete;

private:
    static std::uint32_t Tick() {
        static std::uint32_t now = 0;
        return now += RepaintTimer::kMilliseconds;
    }
};
