/*
 * Keeps each thread's last error code; Failed stores one and always returns false, so a call can
 * end with || Failed().
 */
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
    lastFailure = error;
    return false;
}

}  // namespace platform
