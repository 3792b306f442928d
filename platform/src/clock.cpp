/*
 * Converts between Unix time and FileTime, a count of 100-nanosecond ticks from an earlier epoch,
 * and reads the wall clock and the monotonic clock.
 */
#include "platform/clock.h"

#include <time.h>

namespace platform {

FileTime FileTimeFromUnix(std::time_t seconds, long nanoseconds) {
    std::int64_t s = static_cast<std::int64_t>(seconds) + kFileTimeUnixEpochSeconds;
    // Times before the FileTime epoch clamp to 0, and parts under 100 ns are dropped: 250 ns adds
    // 2 ticks.
    if (s < 0) return 0;
    return static_cast<FileTime>(s) * kFileTimeTicksPerSecond +
           static_cast<FileTime>(nanoseconds / 100);
}

std::time_t UnixFromFileTime(FileTime time) {
    // Leftover ticks under a second are dropped.
    return static_cast<std::time_t>(static_cast<std::int64_t>(time / kFileTimeTicksPerSecond) -
                                    kFileTimeUnixEpochSeconds);
}

FileTime SystemTimeAsFileTime() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromUnix(now.tv_sec, now.tv_nsec);
}

static CalendarTime FromTm(const std::tm& tm) {
    CalendarTime c;
    // std::tm counts years from 1900 and months from 0; weekday keeps 0 for Sunday.
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    c.weekday = tm.tm_wday;
    return c;
}

CalendarTime UtcTime(FileTime time) {
    std::time_t t = UnixFromFileTime(time);
    std::tm tm {};
    ::gmtime_r(&t, &tm);
    return FromTm(tm);
}

CalendarTime LocalTime(FileTime time) {
    std::time_t t = UnixFromFileTime(time);
    std::tm tm {};
    ::localtime_r(&t, &tm);
    return FromTm(tm);
}

std::uint32_t TickCount() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                       static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    // Only the low 32 bits are kept, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

}  // namespace platform
