#pragma once
// progress/ holds the progress of long work: the two-bar progress and its window (here), what
// the work reports to (progress_callback.h), the window that shows it (progress_host.h), the
// progress of work in steps (step_progress.h) and of a batch of items (batch_progress.h), and
// the pacing of the repaints: one clock (progress_clock.h), read by the repaint timer
// (repaint_timer.h).
//
// The two-bar progress of long operations: DualProgressCallback keeps the counters and drives
// a progress window through the operations of ProgressWindow.
#include <cstdint>
#include <memory>
#include <string>

#include "operations/progress/progress_callback.h"
#include "operations/progress/repaint_timer.h"

// What DualProgressCallback asks of its window: the task text (1060), the upper label (1061)
// and bar (1062), the lower label (1063) and bar (1059), the cancel button (2) and the cancel
// flag, the caption, the repaint and the busy display.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetTaskText(const std::string& text) = 0;
    virtual void SetStepLabel(const std::string& text) = 0;
    virtual void SetStepRange(int low, int high) = 0;
    virtual void GetStepRange(int& low, int& high) const = 0;
    virtual void SetStepPosition(int position) = 0;
    virtual void SetTotalLabel(const std::string& text) = 0;
    virtual void SetTotalRange(int low, int high) = 0;
    virtual void SetTotalPosition(int position) = 0;
    virtual void StepTotal() = 0;  // the lower bar advances by one
    virtual void Repaint() = 0;
    virtual void ShowCancelButton() = 0;
    virtual void HideCancelButton() = 0;
    virtual void SetCancelled(bool cancelled) = 0;
    virtual bool IsCancelled() const = 0;
    // The upper bar runs continuously with text in the upper label; the task text, the lower
    // label and the lower bar are hidden.
    virtual void ShowBusy(const std::string& text) = 0;
};

// A progress window without widgets: it keeps what the dialog shows, starting as the dialog's
// template does. Bars hold their position within their range, as the bar control does.
class ProgressWindowState : public ProgressWindow {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    void SetTaskText(const std::string& text) override { taskText = text; }
    void SetStepLabel(const std::string& text) override { stepLabel = text; }
    void SetStepRange(int low, int high) override;
    void GetStepRange(int& low, int& high) const override;
    void SetStepPosition(int position) override;
    void SetTotalLabel(const std::string& text) override { totalLabel = text; }
    void SetTotalRange(int low, int high) override;
    void SetTotalPosition(int position) override;
    void StepTotal() override;
    void Repaint() override { ++repaints; }
    void ShowCancelButton() override { cancelVisible = true; }
    void HideCancelButton() override { cancelVisible = false; }
    void SetCancelled(bool c) override { cancelled = c; }
    bool IsCancelled() const override { return cancelled; }
    void ShowBusy(const std::string& text) override;

    std::string caption = "Voortgang";
    std::string taskText = "Voortgang";
    std::string stepLabel = "% gedaan";
    std::string totalLabel = "Totaal (1/1)";
    int stepLow = 0, stepHigh = 100, stepPosition = 0;
    int totalLow = 0, totalHigh = 100, totalPosition = 0;
    bool cancelVisible = false;
    bool cancelled = false;
    bool busy = false;
    int repaints = 0;
};

class DualProgressCallback : public IDualProgressCallBack, public SteppedProgress {
public:
    explicit DualProgressCallback(std::unique_ptr<ProgressWindow> window);
    virtual ~DualProgressCallback();
    DualProgressCallback(const DualProgressCallback&) = delete;
    DualProgressCallback& operator=(const DualProgressCallback&) = delete;

    void SetTitle(const char* text) override;
    void SetText(const char* text) override;
    void SetStepFormat(const char* format, int start, int end) override;
    void Step() override;
    void Progress(std::uint64_t position) override;
    void SetTotalFormat(const char* format, int current, int total) override;
    void StepTotal() override;
    void Pump() override;
    void SetSize(std::uint64_t size) override;
    void Show() override;
    void Cancel() override;
    bool IsCancelled() override;

    // 0 or less gives 1.
    void SetDivisor(int n);
    void ShowBusy(const char* text);
    // Whether the cancel button is shown (Show), and taking it away again.
    bool CancelShown() const { return cancelShown; }
    void HideCancel();
    // Pump, when the last was kMillisecondsPerPump ago or longer.
    void PumpWhenDue();

    std::unique_ptr<ProgressWindow> dialog;
    int totalCount = 0;
    std::string stepFormat;   // one %d: the step count
    std::string totalFormat;  // two %d: current and total
    int stepCount = 0;
    int totalCurrent = 0;
    std::uint64_t size = 0;
    std::uint64_t bytesPerStep = 0;
    int divisor = 1;
    bool cancelShown = false;
    std::uint32_t lastPumped = 0;

    std::uint64_t ProgressStep() const override { return bytesPerStep; }

private:
    void RecomputeBytesPerStep();
};

// While it lives, the cancel button of progress (none: no progress) is hidden when progress
// shows one and its batch has nothing left that a cancel would stop (its lower bar is at its
// end): the step that runs cannot be cancelled, and no step follows. Afterwards it shows again.
class CancelHidden {
public:
    explicit CancelHidden(IDualProgressCallBack* progress);
    ~CancelHidden();
    CancelHidden(const CancelHidden&) = delete;
    CancelHidden& operator=(const CancelHidden&) = delete;

private:
    DualProgressCallback* m_hidden = nullptr;
};

// The positions from + 1 to to, one byte each, given to progress as one block: to a
// SteppedProgress (a DualProgressCallback, a save job's) only the multiples of its step, where
// it acts, to the do-nothing progress none, to any other each position. The window ends as it would
// after one call per byte. A DualProgressCallback is pumped too when it was not for
// kMillisecondsPerPump, so that the windows keep painting while a large file is read or copied.
constexpr std::uint32_t kMillisecondsPerPump = RepaintTimer::kMilliseconds;
void ReportProgress(IDualProgressCallBack& progress, std::uint64_t from, std::uint64_t to);
