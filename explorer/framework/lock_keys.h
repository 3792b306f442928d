#pragma once
// The keyboard's lock states, for the status bar's indicators.

namespace fw {

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Known only on an X11 display; elsewhere every lock reads as off.
LockKeys CurrentLockKeys();

}  // namespace fw
