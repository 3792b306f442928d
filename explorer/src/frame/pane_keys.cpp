#include "frame/pane_keys.h"

#include <QGuiApplication>

#include "frame/main_frame.h"
#include "frame/pane_pointers.h"
#include "frame/private_messages.h"

void HandlePaneKey(UINT key) {
    if (key == 'F' && pMainFrame) pMainFrame->SendMessage(ID_FILTER);
}

bool IsPlainDelete(UINT key) {
    constexpr Qt::KeyboardModifiers kHeld =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return key == VK_DELETE && !(QGuiApplication::keyboardModifiers() & kHeld);
}
