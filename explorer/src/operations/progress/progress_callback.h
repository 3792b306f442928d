#pragma once
// The two-bar progress that long operations report to, and its do-nothing form.
#include <cstdint>

class IDualProgressCallBack {
public:
    virtual void SetTitle(const char* text) = 0;
    virtual void SetText(const char* text) = 0;
    virtual void SetStepFormat(const char* format, int start, int end) = 0;
    virtual void Step() = 0;
    virtual void Progress(std::uint64_t position) = 0;
    virtual void SetTotalFormat(const char* format, int current, int total) = 0;
    virtual void StepTotal() = 0;
    virtual void Pump() = 0;
    virtual void SetSize(std::uint64_t size) = 0;
    virtual void Show() = 0;
    virtual void Cancel() = 0;
    virtual bool IsCancelled() = 0;

protected:
    ~IDualProgressCallBack() = default;
};

// A progress that acts on a position only when it is a multiple of its step, so that a copy
// may give it those positions alone (ReportProgress).
class SteppedProgress {
public:
    // Bytes from one position it acts on to the next; 0 when it acts on none.
    virtual std::uint64_t ProgressStep() const = 0;

protected:
    ~SteppedProgress() = default;
};

class DummyDualCallback final : public IDualProgressCallBack {
public:
    void SetTitle(const char*) override {}
    void SetText(const char*) override {}
    void SetStepFormat(const char*, int, int) override {}
    void Step() override {}
    void Progress(std::uint64_t) override {}
    void SetTotalFormat(const char*, int, int) override {}
    void StepTotal() override {}
    void Pump() override {}
    void SetSize(std::uint64_t) override {}
    void Show() override {}
    void Cancel() override {}
    bool IsCancelled() override { return false; }
};
