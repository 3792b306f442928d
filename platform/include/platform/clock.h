#pragma once
// System time, local time and the millisecond tick count.
#include <cstdint>
#include <ctime>

#include "platform/file_system.h"

namespace platform {

constexpr FileTime kFileTimeTicksPerSecond = 10'000'000ULL;
constexpr FileTime kFileTimeTicksPerMinute = 60 * kFileTimeTicksPerSecond;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kFileTimeUnixEpochSeconds = 11'644'473'600LL;

FileTime SystemTimeAsFileTime();
FileTime FileTimeFromUnix(std::time_t seconds, long nanoseconds = 0);
std::time_t UnixFromFileTime(FileTime time);

struct CalendarTime {
    int year = 0, month = 0, day = 0;  // month 1-12
    int hour = 0, minute = 0, second = 0;
    int weekday = 0;                   // 0 = Sunday
};
CalendarTime UtcTime(FileTime time);
CalendarTime LocalTime(FileTime time);

// Milliseconds since an arbitrary start, wrapping at 2^32 like the Windows tick count.
std::uint32_t TickCount();

}  // namespace platform
