/*
 * Starts and ends a batch. m_progress is declared before m_running, so it is built before the
 * scope that holds its address and destroyed after it.
 */
#include "frame/add_batch.h"

#include "operations/adding/add_batch_report.h"
#include "operations/adding/add_session.h"
#include "operations/adding/same_file_flags.h"

AddBatch::AddBatch(CWnd* frame, int count) : m_progress(frame), m_running(&m_progress) {
    m_progress.Show();
    ResetSameFileFlags();
    StartAddBatch(count);
    m_progress.SetDivisor(5);
    m_progress.SetText("");
    m_progress.SetTotalFormat("Toevoegen (%d/%d):", 0, count);
}

void AddBatch::Finish() {
    FinishAddBatch();
}
