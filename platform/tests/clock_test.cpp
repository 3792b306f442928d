/*
 * Checks the conversion between Unix seconds and 100-nanosecond ticks counted from 1601, the UTC
 * calendar breakdown, and that the system clock and tick counter agree with the C library's time.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, FileTimeEpochIs1601) {
    EXPECT_EQ(platform::FileTimeFromUnix(0), 116444736000000000ULL);
    EXPECT_EQ(platform::UnixFromFileTime(116444736000000000ULL), 0);
    // The second argument counts nanoseconds: 1 s adds 10,000,000 ticks and 500 ns adds 5.
    EXPECT_EQ(platform::FileTimeFromUnix(1, 500), 116444736010000005ULL);
}

TEST(ClockTest, UtcCalendarOfKnownInstant) {
    // 2014-03-09 12:34:56 UTC was a Sunday.
    platform::CalendarTime c = platform::UtcTime(platform::FileTimeFromUnix(1394368496));
    EXPECT_EQ(c.year, 2014);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 9);
    EXPECT_EQ(c.hour, 12);
    EXPECT_EQ(c.minute, 34);
    EXPECT_EQ(c.second, 56);
    EXPECT_EQ(c.weekday, 0);
}

TEST(ClockTest, SystemTimeIsNowAndTicksAdvance) {
    platform::FileTime now = platform::SystemTimeAsFileTime();
    EXPECT_NEAR(static_cast<double>(platform::UnixFromFileTime(now)),
                static_cast<double>(std::time(nullptr)), 2.0);
    std::uint32_t a = platform::TickCount();
    std::uint32_t b = platform::TickCount();
    // Unsigned subtraction keeps the difference right even if the counter wraps between the two
    // reads.
    EXPECT_LE(static_cast<std::uint32_t>(b - a), 1000u);
}

}  // namespace
