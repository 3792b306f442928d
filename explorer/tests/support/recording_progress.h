#pragma once
// A progress that records what the work tells it, for the tests of checksums and copies.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "operations/progress/progress_callback.h"

class RecordingProgress final : public IDualProgressCallBack {
public:
    void SetTitle(const char* text) override { calls.push_back(std::string("title ") + text); }
    void SetText(const char* text) override {
        calls.push_back(std::string("text ") + text);
        if (onText) onText(text);
    }
    void SetStepFormat(const char* format, int start, int end) override {
        calls.push_back("step format " + std::string(format) + " " + std::to_string(start) + " " +
                        std::to_string(end));
    }
    void Step() override { calls.push_back("step"); }
    void Progress(std::uint64_t position) override { positions.push_back(position); }
    void SetTotalFormat(const char* format, int current, int total) override {
        calls.push_back("total format " + std::string(format) + " " + std::to_string(current) +
                        " " + std::to_string(total));
    }
    void StepTotal() override { calls.push_back("step total"); }
    void Pump() override {
        calls.push_back("pump");
        if (onPump) onPump();
    }
    void SetSize(std::uint64_t size) override { calls.push_back("size " + std::to_string(size)); }
    void Show() override { calls.push_back("show"); }
    void Cancel() override { cancelled = true; }
    // Cancelled once the given number of positions has been reported.
    bool IsCancelled() override { return cancelled || positions.size() >= cancelAfter; }

    std::vector<std::string> calls;      // every call but Progress, in order
    std::vector<std::uint64_t> positions;  // every Progress
    bool cancelled = false;
    std::size_t cancelAfter = SIZE_MAX;
    std::function<void()> onPump;  // told after each Pump is recorded
    std::function<void(const std::string& text)> onText;  // told after each SetText is recorded
};

// The positions first to last, one each.
inline std::vector<std::uint64_t> Positions(std::uint64_t first, std::uint64_t last) {
    std::vector<std::uint64_t> all;
    for (std::uint64_t p = first; p <= last; ++p) all.push_back(p);
    return all;
}
