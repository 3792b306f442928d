/*
 * Runs a save job modally behind a one-bar progress window. OnCreate marks the job pending and
 * posts kRunJob; WindowProc routes that message to RunJob, which runs the job with this window as
 * its SaveJobBar and then ends the dialog. saveJobState is 1 while the job runs and 2 once it is
 * done, and OnCommand ends the window only in state 2. Pump limits how often the job lets events
 * through.
 */
#include "dialogs/save_progress_dlg.h"

#include <QApplication>

#include "framework/controls.h"
#include "operations/saving/save_job_state.h"
#include "platform/clock.h"
#include "res/resource.h"

namespace {

// The queued start of the job, a message of this window only.
constexpr UINT kRunJob = 0x0401;
// The job lets the window paint at most this often.
constexpr unsigned kPumpIntervalMs = 30;

}  // namespace

CProgress::CProgress(Job job, CWnd* parent)
    : CDialog(IDD_SAVE_PROGRESS, parent), m_job(std::move(job)) {}

BOOL CProgress::OnInitDialog() {
    m_bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SAVE_PROGRESS_BAR));
    if (m_bar) m_bar->SetRange(0, SaveJobBar::kSteps);
    return TRUE;
}

int CProgress::OnCreate() {
    jobPending = true;
    PostMessage(kRunJob);
    return 0;
}

LRESULT CProgress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunJob) {
        RunJob();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CProgress::RunJob() {
    // A second kRunJob message, or one arriving after the job has run, does nothing.
    if (!jobPending) return;
    jobPending = false;
    saveJobState = 1;
    m_lastPump = platform::TickCount();
    if (m_job) m_job(*this);
    saveJobState = 2;
    EndDialog(0);
}

BOOL CProgress::OnCommand(WPARAM, LPARAM) {
    if (saveJobState == 2) {
        saveJobState = 0;
        EndDialog(0);
    }
    return TRUE;
}

void CProgress::SetPosition(int position) {
    if (m_bar) m_bar->SetPos(position);
}

void CProgress::Pump() {
    const unsigned now = platform::TickCount();
    // The unsigned subtraction keeps the interval right across a wrap of the tick count: last
    // 0xFFFFFFF0 and now 0x0000000E differ by 30.
    if (now - m_lastPump < kPumpIntervalMs) return;
    m_lastPump = now;
    QApplication::processEvents();
}
