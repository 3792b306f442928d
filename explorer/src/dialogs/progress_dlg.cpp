/*
 * Drives the modeless progress window. The constructor creates and shows it, and the setters
 * change texts and bars and mark it changed. Repaint, which the work calls as it goes, decides
 * whether to paint and takes input for the cancel button. OnCancel only sets the flag that
 * IsCancelled returns; the destructor clears it and destroys the window. DialogProgress wraps a
 * new window of its own in a two-bar progress.
 */
#include "dialogs/progress_dlg.h"

#include "framework/controls.h"
#include "res/resource.h"

namespace {

template <typename Control>
void Show(Control* control, bool shown) {
    if (control) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

ProgressDlg::ProgressDlg(CWnd* parent) : CDialog(IDD_PROGRESS, parent) {
    Create(IDD_PROGRESS, parent);
    ShowWindow(SW_SHOW);
    PaintNow();
    m_cancelled = false;
}

ProgressDlg::~ProgressDlg() {
    m_cancelled = false;
    DestroyWindow();
}

BOOL ProgressDlg::OnInitDialog() {
    m_task = fw::BoundControl<CStatic>(this, IDC_PROGRESS_TASK);
    m_stepLabel = fw::BoundControl<CStatic>(this, IDC_PROGRESS_STEP_LABEL);
    m_totalLabel = fw::BoundControl<CStatic>(this, IDC_PROGRESS_TOTAL_LABEL);
    m_stepBar = fw::BoundControl<CProgressCtrl>(this, IDC_PROGRESS_STEP);
    m_totalBar = fw::BoundControl<CProgressCtrl>(this, IDC_PROGRESS_TOTAL);
    m_cancelButton = fw::BoundControl<CButton>(this, IDCANCEL);
    // A step of 1 makes each StepTotal move the lower bar by one position.
    if (m_stepBar) m_stepBar->SetStep(1);
    if (m_totalBar) m_totalBar->SetStep(1);
    return TRUE;
}

void ProgressDlg::SetCaption(const std::string& text) {
    m_changed = true;
    SetWindowText(text);
}

void ProgressDlg::SetTaskText(const std::string& text) {
    m_changed = true;
    if (m_task) m_task->SetWindowText(text);
}

void ProgressDlg::SetStepLabel(const std::string& text) {
    m_changed = true;
    if (m_stepLabel) m_stepLabel->SetWindowText(text);
}

void ProgressDlg::SetStepRange(int low, int high) {
    m_changed = true;
    if (m_stepBar) m_stepBar->SetRange(low, high);
}

void ProgressDlg::GetStepRange(int& low, int& high) const {
    // Both come back 0 when the step bar is missing.
    low = high = 0;
    if (m_stepBar) m_stepBar->GetRange(low, high);
}

void ProgressDlg::SetStepPosition(int position) {
    m_changed = true;
    if (m_stepBar) m_stepBar->SetPos(position);
}

void ProgressDlg::SetTotalLabel(const std::string& text) {
    m_changed = true;
    if (m_totalLabel) m_totalLabel->SetWindowText(text);
}

void ProgressDlg::SetTotalRange(int low, int high) {
    m_changed = true;
    if (m_totalBar) m_totalBar->SetRange(low, high);
}

void ProgressDlg::SetTotalPosition(int position) {
    m_changed = true;
    if (m_totalBar) m_totalBar->SetPos(position);
}

void ProgressDlg::StepTotal() {
    m_changed = true;
    if (m_totalBar) m_totalBar->StepIt();
}

void ProgressDlg::Repaint() {
    // For example, with nothing changed, a Repaint 15 ms after the last paint does nothing and one
    // at 40 ms or later paints; any setter call in between makes it paint at once.
    constexpr qint64 kFrameMs = 40;
    if (m_cancelButton && m_cancelButton->IsWindowVisible()) {
        // The button is enabled or greyed only when the blocked state changes, and that change
        // counts as something new to paint.
        if (const bool clickable = !BlockedByModalWindow(); clickable != m_cancelClickable) {
            m_cancelClickable = clickable;
            m_cancelButton->EnableWindow(clickable);
            m_changed = true;
        }
        TakeOwnInput();
    }
    // A timer that was never started forces a paint.
    if (m_changed || !m_sincePainted.isValid() || m_sincePainted.elapsed() >= kFrameMs) PaintNow();
}

void ProgressDlg::PaintNow() {
    RedrawWindow();
    m_sincePainted.start();
    // Restarting the timer and clearing m_changed here is what lets Repaint skip the calls that
    // follow.
    m_changed = false;
}

void ProgressDlg::ShowCancelButton() {
    m_changed = true;
    Show(m_cancelButton, true);
}

void ProgressDlg::HideCancelButton() {
    m_changed = true;
    Show(m_cancelButton, false);
}

void ProgressDlg::ShowBusy(const std::string& text) {
    // The step bar runs as a marquee, and the task text and the lower bar with its label are
    // hidden; nothing here shows them again.
    if (m_stepBar) m_stepBar->SetMarquee(true);
    SetStepLabel(text);
    Show(m_task, false);
    Show(m_totalLabel, false);
    Show(m_totalBar, false);
    PaintNow();
}

// The parent is ignored and a null one is passed, so the main window owns the progress window.
DialogProgress::DialogProgress(CWnd* /*parent*/)
    : DualProgressCallback(std::make_unique<ProgressDlg>(nullptr)) {}
