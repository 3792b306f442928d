#pragma once
// texts/ holds texts that several operations write: a file time as the archive records it
// (here), the lists of a summary message cut short (capped_lines.h) and the element lines of a
// document (element_line.h).
//
// The text the archive records for a file time: "Wed Jan 02 02:03:55 1980", 24 characters in
// local time with English names (the added files' creation and modification times, the
// saved-files log).
#include <string>

#include "platform/file_system.h"

// Empty for a time before 1970 or after the year 9999, which the text cannot hold.
std::string DateTimeText(platform::FileTime time);
