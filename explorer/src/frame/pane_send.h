#pragma once
// A private message to a pane that may not exist yet.
#include "framework/win_types.h"

template <typename Pane>
void SendToPane(Pane* pane, UINT message, WPARAM wParam = 0) {
    if (pane) pane->SendMessage(message, wParam);
}
