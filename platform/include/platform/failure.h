#pragma once
// Why a call of this layer failed: the error the system gave (an errno value), kept for the
// thread until the next failure or until it is cleared, so that a message can name the cause
// after the cleanup that followed the failure. Calls that only ask (whether a file exists, its
// facts) keep nothing.
#include <cerrno>

namespace platform {

// The error of the last failure since ClearLastFailure; 0 when none failed since.
int LastFailure();
// Forgets the last failure: for the start of a piece of work whose failure is to be told.
void ClearLastFailure();
// Keeps error as the last failure and answers false, for the failing return of a call.
bool Failed(int error);
// The same for errno as the failing system call left it.
inline bool Failed() {
    return Failed(errno);
}

}  // namespace platform
