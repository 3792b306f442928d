/*
 * Formats a file time in local time as a fixed 24-character text, and answers empty for times
 * before the Unix epoch or calendar values the name tables cannot index.
 */
#include "operations/texts/date_time_text.h"

#include <cstdio>

#include "platform/clock.h"

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr platform::FileTime kUnixEpoch =
    platform::kFileTimeUnixEpochSeconds * platform::kFileTimeTicksPerSecond;

}  // namespace

std::string DateTimeText(platform::FileTime time) {
    if (time < kUnixEpoch) return std::string();
    const platform::CalendarTime t = platform::LocalTime(time);
    // The range check keeps kWeekdays and kMonths indexed in bounds and the year at four digits,
    // so the text fits the 32-byte buffer.
    if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.weekday < 0 ||
        t.weekday > 6) {
        return std::string();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", kWeekdays[t.weekday],
                  kMonths[t.month - 1], t.day, t.hour, t.minute, t.second, t.year);
    return text;
}
