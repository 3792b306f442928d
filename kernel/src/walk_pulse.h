#pragma once
// The kernel's long walks of the model (the first index of a million documents' file names) tell
// that they last: while a WalkPulse lives, such a walk calls its pulse after every kNodes nodes
// with the nodes walked and, where the walk knows it, the nodes it walks in all (else 0), so that
// the exported call in course can show its progress meanwhile.
#include <cstddef>
#include <functional>

namespace NUVKernel::detail {

class WalkPulse {
public:
    static constexpr std::size_t kNodes = 1 << 16;
    using Pulse = std::function<void(std::size_t walked, std::size_t of)>;

    explicit WalkPulse(Pulse pulse);
    ~WalkPulse();
    WalkPulse(const WalkPulse&) = delete;
    WalkPulse& operator=(const WalkPulse&) = delete;

    // A long walk has passed its walked-th node of of (0: not known).
    static void Walked(std::size_t walked, std::size_t of = 0) {
        if (walked % kNodes == 0) Tell(walked, of);
    }

private:
    static void Tell(std::size_t walked, std::size_t of);

    Pulse pulse_;
    WalkPulse* outer_;
};

}  // namespace NUVKernel::detail
