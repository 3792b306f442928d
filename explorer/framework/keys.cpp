/*
 * Converts between Qt key codes and Windows virtual keys in both directions, and folds Qt
 * modifiers into accelerator flags. Letters, digits and function keys map by range; the rest go
 * through one shared table.
 */
#include "framework/keys.h"

#include <array>
#include <utility>

namespace fw {
namespace {

// Keys that have no matching range in both codings. Return and Enter both map to VK_RETURN, so the
// reverse lookup, which takes the first match, gives Key_Return; the F-key entries are reached
// only if the range checks above them do not apply.
constexpr std::array<std::pair<int, UINT>, 22> kSpecialKeys = {{
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Shift, VK_SHIFT},   {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},         {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_F1, VK_F1},         {Qt::Key_F6, VK_F6},
    {Qt::Key_F12, VK_F12},
}};

}  // namespace

UINT VirtualKeyFromQt(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<UINT>(qtKey);  // Qt gives these their upper-case ASCII codes
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        // Function keys run in order in both codings: Qt's F5 is Key_F1 + 4, which gives VK_F1 +
        // 4.
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    }
    for (const auto& [qt, vk] : kSpecialKeys) {
        if (qt == qtKey) return vk;
    }
    return 0;
}

int QtKeyFromVirtual(UINT virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        return static_cast<int>(virtualKey);
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    }
    for (const auto& [qt, vk] : kSpecialKeys) {
        if (vk == virtualKey) return qt;
    }
    return 0;
}

// Only these three modifiers are mapped; Meta and the keypad modifier are dropped, so they do not
// change which shortcut matches.
unsigned char AcceleratorFlagsFromQt(Qt::KeyboardModifiers modifiers) {
    unsigned char flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= FSHIFT;
    if (modifiers & Qt::ControlModifier) flags |= FCONTROL;
    if (modifiers & Qt::AltModifier) flags |= FALT;
    return flags;
}

}  // namespace fw
