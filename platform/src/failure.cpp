#include "platform/failure.h"

namespace platform {
namespace {

thread_local int lastFailure = 0;

}  // namespace

int LastFailure() {
    return lastFailure;
}

void ClearLastFailure() {
    lastFailure = 0;
}

bool Failed(int error) {
    lastFailure = error != 0 ? error : EIO;
    return false;
}

}  // namespace platform
