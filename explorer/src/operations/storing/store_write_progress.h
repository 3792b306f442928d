#pragma once
// The progress of one write of the store: "Wegschrijven NUV" and the part of the write done.
// The bytes written, against the size of the store last written, take the bar to 95 %; putting
// the store and its write copy on the disk in the place of the files they replace takes it on to
// 99 %, and 100 % is reached once the write is done. Repainted at most every 100 ms, so that the
// windows keep painting while the kernel writes. Shown in the running progress when there is
// one (an add, a delete, the close), whose cancel button is hidden meanwhile: a write once begun
// is not undone; otherwise in a progress window of its own, made at once for a store large
// enough to take a second and once the write has lasted half a second for any other (a slow
// disk, another program's write waited for).
#include <cstdint>
#include <memory>

#include "nuvcore/callback.h"
#include "operations/progress/progress.h"
#include "operations/progress/progress_clock.h"

class StoreWriteProgress : public IWriteCallBack {
public:
    static constexpr int kWrittenPercent = 95;
    static constexpr int kFinishedPercent = 99;

    // expectedBytes: what the store is taken to become, the size of the one there now.
    explicit StoreWriteProgress(std::uint64_t expectedBytes, ProgressClock clock = ProgressNow);
    // The upper bar of a running progress is left at 0 for the task that follows.
    ~StoreWriteProgress();
    StoreWriteProgress(const StoreWriteProgress&) = delete;
    StoreWriteProgress& operator=(const StoreWriteProgress&) = delete;

    void CallBack(std::uint64_t written) override;
    void Finishing(std::uint64_t released, std::uint64_t total) override;
    // The store was written: 100 %.
    void Written();

private:
    void ShowOwnWindow();
    void Begin();
    // Whether a progress shows, after ShowOwnWindow once the write lasts.
    bool Shown(std::uint32_t now);
    void StepTo(int percent);
    void PumpWhenDue(std::uint32_t now);

    std::uint64_t m_expected;
    ProgressClock m_clock;
    std::uint32_t m_started;
    std::uint32_t m_lastPainted = 0;
    int m_percent = 0;
    CancelHidden m_cancelHidden;
    std::unique_ptr<DualProgressCallback> m_own;
    IDualProgressCallBack* m_shown = nullptr;
};
