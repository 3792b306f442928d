#pragma once
// The progress of a save job: one bar for the whole job. It moves by the share of the
// documents done and, within a document's share, by the bytes of its copy, so the copies
// report here and show no window of their own.
#include <cstdint>

#include "operations/progress/progress_callback.h"

// The job's window as the job sees it.
class SaveJobBar {
public:
    // The bar's positions: tenths of a percent of the job, so that a job of a million
    // documents moves it at least once a second.
    static constexpr int kSteps = 1000;

    virtual ~SaveJobBar() = default;
    virtual void SetPosition(int position) = 0;  // 0 to kSteps
    // Lets the window paint and take input between documents.
    virtual void Pump() = 0;
};

class SaveJobProgress final : public IDualProgressCallBack, public SteppedProgress {
public:
    explicit SaveJobProgress(SaveJobBar& bar) : m_bar(bar) {}

    // The job's number of documents; the bar goes back to 0.
    void Start(int documents);
    // One document done: the bar shows the share done, and the window is pumped.
    void Advance();

    // The current copy's size and position move the bar within the document's share.
    void SetSize(std::uint64_t size) override;
    void Progress(std::uint64_t position) override;
    void Pump() override { m_bar.Pump(); }
    // The bar moves at most once per step of the job.
    std::uint64_t ProgressStep() const override { return m_size > 0 ? m_bytesPerStep : 0; }
    // The rest of the two-bar interface has nothing to show on one bar.
    void SetTitle(const char*) override {}
    void SetText(const char*) override {}
    void SetStepFormat(const char*, int, int) override {}
    void Step() override {}
    void SetTotalFormat(const char*, int, int) override {}
    void StepTotal() override {}
    void Show() override {}
    void Cancel() override {}
    bool IsCancelled() override { return false; }

private:
    void Show(std::uint64_t positionInDocument);

    SaveJobBar& m_bar;
    int m_documents = 0;
    int m_done = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_bytesPerStep = 0;
    int m_shown = -1;
};
