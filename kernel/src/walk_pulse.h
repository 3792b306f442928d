#pragma once
// The kernel's long walks of the model (the first index of a million documents' file names) tell
// that they last: while a WalkPulse lives, such a walk calls its pulse after every kNodes nodes,
// so that the exported call in course can show its progress meanwhile.
#include <cstddef>
#include <functional>

namespace NUVKernel::detail {

class WalkPulse {
public:
    static constexpr std::size_t kNodes = 1 << 18;

    explicit WalkPulse(std::function<void()> pulse);
    ~WalkPulse();
    WalkPulse(const WalkPulse&) = delete;
    WalkPulse& operator=(const WalkPulse&) = delete;

    // A long walk has passed its walked-th node.
    static void Walked(std::size_t walked) {
        if (walked % kNodes == 0) Tell();
    }

private:
    static void Tell();

    std::function<void()> pulse_;
    WalkPulse* outer_;
};

}  // namespace NUVKernel::detail
