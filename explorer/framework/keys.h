#pragma once
// Virtual keys and Qt keys.
#include <Qt>

#include "framework/win_types.h"

namespace fw {

// The virtual key of a Qt key; 0 when it has none.
UINT VirtualKeyFromQt(int qtKey);
// The Qt key of a virtual key; 0 when it has none.
int QtKeyFromVirtual(UINT virtualKey);
// The accelerator flags (FSHIFT, FCONTROL, FALT) of Qt modifiers.
unsigned char AcceleratorFlagsFromQt(Qt::KeyboardModifiers modifiers);

}  // namespace fw
