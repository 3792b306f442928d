#pragma once
// The progress of one write of the store: "Wegschrijven NUV" and the part of the store written,
// by bytes against the size of the store last written, repainted at most every 100 ms so that
// the windows keep painting while the kernel writes. Shown in the running progress when there
// is one (an add, a delete); otherwise in a progress window of its own, made at once for a
// store large enough to take a second and once the write has lasted half a second for any
// other (a slow disk, another program's write waited for).
#include <cstdint>
#include <memory>

#include "nuvcore/callback.h"
#include "operations/progress.h"
#include "platform/clock.h"

class StoreWriteProgress : public IWriteCallBack {
public:
    // Milliseconds since an arbitrary start, as platform::TickCount.
    using Clock = std::uint32_t (*)();

    // expectedBytes: what the store is taken to become, the size of the one there now.
    explicit StoreWriteProgress(std::uint64_t expectedBytes, Clock clock = platform::TickCount);
    // The upper bar of a running progress is left at 0 for the task that follows.
    ~StoreWriteProgress();
    StoreWriteProgress(const StoreWriteProgress&) = delete;
    StoreWriteProgress& operator=(const StoreWriteProgress&) = delete;

    void CallBack(std::uint64_t written) override;

private:
    void ShowOwnWindow();
    void Begin();

    std::uint64_t m_expected;
    Clock m_clock;
    std::uint64_t m_reported = 0;
    std::uint32_t m_started;
    std::uint32_t m_lastPainted = 0;
    std::unique_ptr<DualProgressCallback> m_own;
    IDualProgressCallBack* m_shown = nullptr;
};
