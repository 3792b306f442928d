/*
 * Drives an IDualProgressCallBack through a batch. The constructor sets the item count and, when
 * given, the byte total. InCourse and Done move the bytes forward, and each call repaints only
 * when the timer says a repaint is due.
 */
#include "operations/progress/batch_progress.h"

#include <algorithm>

#include "operations/progress/progress.h"

BatchProgress::BatchProgress(IDualProgressCallBack& progress, int items, std::uint64_t bytes)
    : m_progress(progress), m_bytes(bytes) {
    // The counts alone: the label is narrow for a count of millions.
    m_progress.SetTotalFormat("%d/%d", 0, items);
    if (m_bytes > 0) {
        m_progress.SetStepFormat("%d%% gedaan", 0, 100);
        m_progress.SetSize(m_bytes);
    }
    m_progress.Pump();
}

BatchProgress::~BatchProgress() {
    m_progress.Pump();
}

void BatchProgress::InCourse(std::uint64_t bytes) {
    ShowBytes(m_done + bytes);
    RepaintWhenDue();
}

void BatchProgress::Done(std::uint64_t bytes) {
    m_done += bytes;
    ShowBytes(m_done);
    m_progress.StepTotal();
    RepaintWhenDue();
}

void BatchProgress::ShowBytes(std::uint64_t upTo) {
    if (m_bytes == 0) return;
    upTo = std::min(upTo, m_bytes);
    // Bytes only move forward. A smaller InCourse after a larger one reports nothing, and the
    // amount is capped at m_bytes.
    if (upTo <= m_reported) return;
    ReportProgress(m_progress, m_reported, upTo);
    m_reported = upTo;
}

void BatchProgress::RepaintWhenDue() {
    if (m_repaint.Due()) m_progress.Pump();
}
