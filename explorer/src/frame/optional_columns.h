#pragma once
// The document list's six optional columns, in column order, and everything each one is known
// by: the View menu's command that toggles it, the private message that toggles it as the
// command does, its flag, its caption, its line in the view-settings file and the kernel's
// text for its cells.
#include "framework/win_types.h"

struct document;

struct OptionalColumn {
    UINT command;
    UINT message;
    bool* shown;
    const char* caption;
    const char* settingsKey;   // as the settings reader compares it, without blanks
    const char* settingsLine;  // what the settings writer puts before the value
    const char* (*text)(document*);
};

inline constexpr int kOptionalColumnCount = 6;
extern const OptionalColumn kOptionalColumns[kOptionalColumnCount];

// The column that the private message toggles; null for any other message.
const OptionalColumn* OptionalColumnOfMessage(UINT message);
