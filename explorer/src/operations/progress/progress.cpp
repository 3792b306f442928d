/*
 * Implements three things: a widgetless window state, the two-bar DualProgressCallback that
 * formats labels and moves bars on its window, and ReportProgress, which feeds a range of byte
 * positions to any progress. SetStepFormat and SetSize set bytesPerStep, so that Progress moves
 * the upper bar only at its multiples. CancelHidden hides the cancel button while it lives, but
 * only once the batch has reached its end.
 */
#include "operations/progress/progress.h"

#include <algorithm>
#include <initializer_list>

#include "operations/kernel_text.h"
#include "operations/progress/progress_clock.h"

namespace {

// An inverted range, with low above high, leaves the position as given, because std::clamp needs
// low <= high.
int Clamped(int position, int low, int high) {
    return low <= high ? std::clamp(position, low, high) : position;
}

// A label format filled as printf fills %d and %%; any other conversion, and a %d beyond the
// numbers given, stays as it stands.
std::string Format(const std::string& format, std::initializer_list<int> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' as the last character is copied as it stands. For example, "%d/%d" with {3, 10}
        // gives "3/10", and with {3} it gives "3/%d".
        const bool conversion = format[i] == '%' && i + 1 < format.size();
        if (conversion && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (conversion && format[i + 1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

// ---- ProgressWindowState ----

void ProgressWindowState::SetStepRange(int low, int high) {
    stepLow = low;
    stepHigh = high;
    // The position is clamped into the new range, so position 80 with range 0..50 becomes 50.
    stepPosition = Clamped(stepPosition, low, high);
}

void ProgressWindowState::GetStepRange(int& low, int& high) const {
    low = stepLow;
    high = stepHigh;
}

void ProgressWindowState::SetStepPosition(int position) {
    stepPosition = Clamped(position, stepLow, stepHigh);
}

void ProgressWindowState::SetTotalRange(int low, int high) {
    totalLow = low;
    totalHigh = high;
    totalPosition = Clamped(totalPosition, low, high);
}

void ProgressWindowState::SetTotalPosition(int position) {
    totalPosition = Clamped(position, totalLow, totalHigh);
}

void ProgressWindowState::StepTotal() { SetTotalPosition(totalPosition + 1); }

void ProgressWindowState::ShowBusy(const std::string& text) {
    busy = true;
    stepLabel = text;
}

// ---- DualProgressCallback ----

DualProgressCallback::DualProgressCallback(std::unique_ptr<ProgressWindow> window)
    : dialog(std::move(window)) {
    dialog->SetCancelled(false);
    dialog->Repaint();
}

DualProgressCallback::~DualProgressCallback() { dialog->SetCancelled(false); }

void DualProgressCallback::SetTitle(const char* text) { dialog->SetCaption(Text(text)); }

void DualProgressCallback::SetText(const char* text) { dialog->SetTaskText(Text(text)); }

void DualProgressCallback::SetStepFormat(const char* format, int start, int end) {
    stepFormat = Text(format);
    stepCount = start;
    dialog->SetStepLabel(Format(stepFormat, {stepCount}));
    dialog->SetStepRange(start, end);
    dialog->SetStepPosition(start);
    RecomputeBytesPerStep();
}

void DualProgressCallback::Step() {
    ++stepCount;
    // With a divisor n of 2 or more, only every n-th step updates the label and the bar, but
    // stepCount still counts each step.
    if (divisor >= 2 && stepCount % divisor != 0) return;
    dialog->SetStepLabel(Format(stepFormat, {stepCount}));
    dialog->SetStepPosition(stepCount);
}

void DualProgressCallback::Progress(std::uint64_t position) {
    // Position 0 restarts the step count. Otherwise Step runs at each multiple of bytesPerStep:
    // size 1000 over range 0..100 gives 10 bytes per step, so positions 10, 20 and onward each
    // step once.
    if (position == 0) {
        stepCount = 0;
        dialog->SetStepPosition(0);
        return;
    }
    if (bytesPerStep != 0 && position % bytesPerStep == 0) Step();
}

void DualProgressCallback::SetTotalFormat(const char* format, int current, int total) {
    totalCount = total;
    totalFormat = Text(format);
    totalCurrent = current;
    dialog->SetTotalLabel(Format(totalFormat, {current, total}));
    dialog->SetTotalRange(current, total);
    dialog->SetTotalPosition(current);
    // Setting a new total clears any earlier cancel.
    dialog->SetCancelled(false);
}

void DualProgressCallback::StepTotal() {
    ++totalCurrent;
    dialog->SetTotalLabel(Format(totalFormat, {totalCurrent, totalCount}));
    dialog->StepTotal();
}

void DualProgressCallback::Pump() {
    lastPumped = ProgressNow();
    dialog->Repaint();
}

void DualProgressCallback::PumpWhenDue() {
    if (ProgressNow() - lastPumped >= kMillisecondsPerPump) Pump();
}

void DualProgressCallback::SetSize(std::uint64_t s) {
    size = s;
    RecomputeBytesPerStep();
    Progress(0);
}

void DualProgressCallback::Show() {
    cancelShown = true;
    dialog->ShowCancelButton();
}

void DualProgressCallback::HideCancel() {
    cancelShown = false;
    dialog->HideCancelButton();
}

void DualProgressCallback::Cancel() { dialog->SetCancelled(true); }

bool DualProgressCallback::IsCancelled() { return dialog->IsCancelled(); }

void DualProgressCallback::SetDivisor(int n) { divisor = n > 0 ? n : 1; }

void DualProgressCallback::ShowBusy(const char* text) { dialog->ShowBusy(Text(text)); }

void DualProgressCallback::RecomputeBytesPerStep() {
    int low = 0;
    int high = 0;
    dialog->GetStepRange(low, high);
    const long long width = static_cast<long long>(high) - low;
    // An empty or inverted step range gives 0, so Progress never steps. The integer division drops
    // the remainder.
    bytesPerStep = width > 0 ? size / static_cast<std::uint64_t>(width) : 0;
}

CancelHidden::CancelHidden(IDualProgressCallBack* progress) {
    auto* shown = dynamic_cast<DualProgressCallback*>(progress);
    // Hides the button only for a DualProgressCallback that shows one and whose batch has reached
    // its total. Otherwise m_hidden stays null and the destructor does nothing.
    if (!shown || !shown->CancelShown() || shown->totalCurrent < shown->totalCount) return;
    m_hidden = shown;
    m_hidden->HideCancel();
}

CancelHidden::~CancelHidden() {
    if (m_hidden) m_hidden->Show();
}

void ReportProgress(IDualProgressCallBack& progress, std::uint64_t from, std::uint64_t to) {
    // An empty range, or the do-nothing progress, gets no calls.
    if (to <= from || dynamic_cast<DummyDualCallback*>(&progress)) return;
    if (auto* stepped = dynamic_cast<SteppedProgress*>(&progress)) {
        const std::uint64_t step = stepped->ProgressStep();
        if (step != 0) {
            // Starts at the first multiple of step above from, so from 25, to 70 and step 10 give
            // 30, 40, 50, 60 and 70.
            for (std::uint64_t p = (from / step + 1) * step; p <= to; p += step)
                progress.Progress(p);
        }
        if (auto* shown = dynamic_cast<DualProgressCallback*>(&progress)) shown->PumpWhenDue();
        return;
    }
    // Any other progress gets one call per position, so this loop runs to minus from times.
    for (std::uint64_t p = from + 1; p <= to; ++p) progress.Progress(p);
}
