#pragma once
// The document list's six optional columns, in column order, and everything each one is known
// by: the View menu's command that toggles it, the private message that toggles it as the
// command does, its flag, its caption, its line in the view-settings file and the kernel's
// text for its cells. The frame and the view-settings file both read the table.
#include "framework/win_types.h"

struct document;

// The private messages that toggle the columns as their commands do.
constexpr UINT ID_VIEW_COLUMN_VERSION = 0xF01E;
constexpr UINT ID_VIEW_COLUMN_FILENAME = 0xF01F;
constexpr UINT ID_VIEW_COLUMN_FILETYPE = 0xF020;
constexpr UINT ID_VIEW_COLUMN_FILESIZE = 0xF021;
constexpr UINT ID_VIEW_COLUMN_DATE_CREATION = 0xF022;
constexpr UINT ID_VIEW_COLUMN_DATE_LASTEDIT = 0xF023;

// The columns' flags: shown or not; all false at start (ResetViewState).
extern bool viewVersion;
extern bool viewFileName;
extern bool viewFileType;
extern bool viewFileSize;
extern bool viewDateCreation;
extern bool viewDateLastEdit;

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
