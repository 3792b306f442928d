/*
 * Keeps a stack of live WalkPulse objects: each constructor pushes itself and each destructor
 * restores the one outside it, so Tell reaches only the innermost pulse.
 */
#include "walk_pulse.h"

#include <utility>

namespace NUVKernel::detail {
namespace {

WalkPulse*& Innermost() {
    static WalkPulse* innermost = nullptr;
    return innermost;
}

}  // namespace

WalkPulse::WalkPulse(Pulse pulse) : pulse_(std::move(pulse)), outer_(Innermost()) {
    Innermost() = this;
}

WalkPulse::~WalkPulse() {
    Innermost() = outer_;
}

void WalkPulse::Tell(std::size_t walked, std::size_t of) {
    if (WalkPulse* pulse = Innermost(); pulse && pulse->pulse_) pulse->pulse_(walked, of);
}

}  // namespace NUVKernel::detail
