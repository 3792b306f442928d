/*
 * Shows how far a disk sync has gone from platform::UnwrittenBytes: the count taken at
 * construction is the bar's full size, each Show reports how much of it has gone since, and the
 * destructor reports all of it.
 */
#include "operations/saving/sync_progress.h"

#include "operations/progress/progress.h"
#include "platform/sync_waiting.h"

SyncProgress::SyncProgress(IDualProgressCallBack& progress)
    : m_progress(progress), m_atStart(platform::UnwrittenBytes()) {
    m_progress.SetText("Vastleggen op de schijf");
    m_progress.SetStepFormat("%d%% gedaan", 0, 100);
    m_progress.SetSize(m_atStart);
    m_progress.Pump();
}

SyncProgress::~SyncProgress() {
    ShowWritten(m_atStart);
}

void SyncProgress::Show() {
    const std::uint64_t left = platform::UnwrittenBytes();
    // When more is unwritten than at the start, written counts as 0.
    ShowWritten(left < m_atStart ? m_atStart - left : 0);
}

void SyncProgress::ShowWritten(std::uint64_t written) {
    // Progress only moves forward; a smaller count only repaints the window.
    if (written > m_reported) {
        ReportProgress(m_progress, m_reported, written);
        m_reported = written;
    }
    m_progress.Pump();
}
