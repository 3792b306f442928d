#pragma once
// The progress of a sync that puts what a step wrote on the disk: "Vastleggen op de schijf" and,
// on the upper bar, the share written of what the system held to write when the sync began,
// repainted each time it is shown, so that the window keeps painting while the disk writes.
#include <cstdint>

#include "operations/progress/progress_callback.h"

class SyncProgress {
public:
    explicit SyncProgress(IDualProgressCallBack& progress);
    // The sync has ended: all of it is shown written.
    ~SyncProgress();
    SyncProgress(const SyncProgress&) = delete;
    SyncProgress& operator=(const SyncProgress&) = delete;
    // What the system has written since the sync began, and the window repainted; called now
    // and then while the sync lasts.
    void Show();

private:
    void ShowWritten(std::uint64_t written);

    IDualProgressCallBack& m_progress;
    std::uint64_t m_atStart;
    std::uint64_t m_reported = 0;
};
