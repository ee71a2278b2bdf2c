/*
 * Checks the calendar arithmetic of Clock and the clocks built on it. Civil fields are turned into
 * seconds or days since 1970 and back, and the two directions are held against each other. Local
 * time is the same arithmetic shifted by UtcOffsetSeconds, so a fixed offset, a summer-time zone
 * and the system's zone go through one interface. Weekdays count from Sunday as 0.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/FixedClock.h"
#include "engine/platform/SystemClock.h"

namespace engine {
namespace {

struct Date {
    int year, month, day;
};

// Stores the fields unchecked, because the carry-over test needs values such as day 32 or month 0
// to reach Clock.
CivilTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    CivilTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

void ExpectDate(const CivilTime& t, Date d) {
    EXPECT_EQ(t.year, d.year);
    EXPECT_EQ(t.month, d.month);
    EXPECT_EQ(t.day, d.day);
}

TEST(ClockTest, KnownEpochSeconds) {
    struct Case {
        CivilTime time;
        std::int64_t seconds;
        int weekday;
    };
    // Second -1 belongs to the day before, so the split into days must round down, not towards
    // zero. 2147483648 is one past the signed 32-bit range. In 1900 and 2100, 1 March follows 28
    // February.
    const Case cases[] = {
        {At(1970, 1, 1), 0, 4},
        {At(1969, 12, 31, 23, 59, 59), -1, 3},
        {At(2000, 2, 29, 12, 0, 0), 951825600, 2},
        {At(2024, 1, 1), 1704067200, 1},
        {At(2038, 1, 19, 3, 14, 8), 2147483648LL, 2},
        {At(1900, 3, 1), -2203891200LL, 4},
        {At(2100, 3, 1), 4107542400LL, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Clock::ToEpochSeconds(c.time), c.seconds);
        const CivilTime back = Clock::FromEpochSeconds(c.seconds);
        ExpectDate(back, {c.time.year, c.time.month, c.time.day});
        EXPECT_EQ(back.hour, c.time.hour);
        EXPECT_EQ(back.minute, c.time.minute);
        EXPECT_EQ(back.second, c.time.second);
        EXPECT_EQ(back.weekday, c.weekday);
        EXPECT_EQ(Clock::Weekday(c.time.year, c.time.month, c.time.day), c.weekday);
    }
}

TEST(ClockTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(Clock::IsLeapYear(2000));
    EXPECT_TRUE(Clock::IsLeapYear(2024));
    EXPECT_FALSE(Clock::IsLeapYear(1900));
    EXPECT_FALSE(Clock::IsLeapYear(2023));
    EXPECT_FALSE(Clock::IsLeapYear(2100));
    const int lengths2023[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Clock::DaysInMonth(2023, m), lengths2023[m - 1]) << m;
    EXPECT_EQ(Clock::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(Clock::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(Clock::DaysInMonth(2000, 2), 29);
    // Month 14 is 12 + 2, so the year has to move on before the leap test; February 2023 would
    // give 28.
    EXPECT_EQ(Clock::DaysInMonth(2023, 14), 29);  // February 2024
}

TEST(ClockTest, OutOfRangeFieldsCarryOver) {
    struct Case {
        CivilTime in;
        Date out;
    };
    // Going through seconds turns odd fields into a normal date: day 0 of March 2024 is 29
    // February, month 0 of 2023 is December 2022, and hour -1 on 1 March 2023 is 23:00 on 28
    // February.
    const Case cases[] = {
        {At(2023, 1, 32), {2023, 2, 1}},     {At(2023, 2, 29), {2023, 3, 1}},
        {At(2024, 2, 29), {2024, 2, 29}},    {At(2024, 2, 30), {2024, 3, 1}},
        {At(2023, 12, 32), {2024, 1, 1}},    {At(2024, 3, 0), {2024, 2, 29}},
        {At(2023, 13, 1), {2024, 1, 1}},     {At(2023, 0, 1), {2022, 12, 1}},
        {At(2023, 4, 31), {2023, 5, 1}},     {At(2023, 1, 1 + 365), {2024, 1, 1}},
        {At(2023, 3, 1, -1), {2023, 2, 28}}, {At(2023, 12, 31, 24), {2024, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.year) + "-" + std::to_string(c.in.month) + "-" +
                     std::to_string(c.in.day) + " " + std::to_string(c.in.hour));
        ExpectDate(Clock::FromEpochSeconds(Clock::ToEpochSeconds(c.in)), c.out);
    }
}

TEST(ClockTest, EveryDayRoundTripsAndWeekdaysCycle) {
    // 1600-03-01 was a Wednesday.
    int weekday = 3;
    // Covers two full 400-year Gregorian cycles and one more year, about 292,000 days, on both
    // sides of 1970. ASSERT ends the loop at the first wrong day instead of reporting all that
    // follow.
    for (std::int64_t days = Clock::DaysFromCivil(1600, 3, 1);
         days <= Clock::DaysFromCivil(2401, 3, 1); ++days) {
        const CivilTime t = Clock::CivilFromDays(days);
        ASSERT_GE(t.day, 1);
        ASSERT_LE(t.day, Clock::DaysInMonth(t.year, t.month));
        ASSERT_EQ(Clock::DaysFromCivil(t.year, t.month, t.day), days);
        ASSERT_EQ(t.weekday, weekday);
        weekday = (weekday + 1) % 7;
    }
}

TEST(ClockTest, FixedClockLocalTime) {
    FixedClock clock(1704067200000 + 123, 8 * 3600);  // 2024-01-01 00:00:00.123 UTC
    const CivilTime utc = clock.NowUtc();
    ExpectDate(utc, {2024, 1, 1});
    EXPECT_EQ(utc.millisecond, 123);
    EXPECT_EQ(utc.weekday, 1);
    const CivilTime local = clock.NowLocal();
    ExpectDate(local, {2024, 1, 1});
    EXPECT_EQ(local.hour, 8);
    EXPECT_EQ(local.millisecond, 123);

    // Midnight UTC less five hours is 19:00 on Sunday 31 December, so date and weekday must be
    // worked out after the shift. The way back is in whole seconds and loses the 123 ms.
    clock.SetUtcOffsetSeconds(-5 * 3600);
    const CivilTime west = clock.NowLocal();
    ExpectDate(west, {2023, 12, 31});
    EXPECT_EQ(west.hour, 19);
    EXPECT_EQ(west.weekday, 0);
    EXPECT_EQ(clock.LocalToUtcSeconds(west), 1704067200);

    clock.SetUtcMillis(-1);
    EXPECT_EQ(clock.NowUtcSeconds(), 0);  // truncates like the raw millis / 1000
    EXPECT_EQ(clock.NowUtc().second, 59);
    EXPECT_EQ(clock.NowUtc().millisecond, 999);
    // -1 + 86400001 is 86400000 ms, exactly the start of 2 January 1970.
    clock.AdvanceMillis(86400001);
    EXPECT_EQ(clock.NowUtc().day, 2);
}

// A zone at +1 h that moves to +2 h at 2024-03-31 01:00 UTC and back at 2024-10-27 01:00 UTC.
class EuropeanSummerClock : public Clock {
  public:
    std::int64_t NowUtcMillis() const override { return 0; }
    int UtcOffsetSeconds(std::int64_t utc) const override {
        // Each constant is the first second of its new offset: kSpring is included, kAutumn is
        // not.
        return utc >= kSpring && utc < kAutumn ? 7200 : 3600;
    }
    static constexpr std::int64_t kSpring = 1711846800;
    static constexpr std::int64_t kAutumn = 1729990800;
};

TEST(ClockTest, LocalToUtcAcrossDaylightSavingChanges) {
    const EuropeanSummerClock clock;
    // 01:30 is still at +1, so it is 00:30 UTC, 1800 s before the change. 03:00 is the first local
    // time at +2 and so the change itself.
    EXPECT_EQ(clock.LocalToUtcSeconds(At(2024, 3, 31, 1, 30)), EuropeanSummerClock::kSpring - 1800);
    EXPECT_EQ(clock.LocalToUtcSeconds(At(2024, 3, 31, 3, 0)), EuropeanSummerClock::kSpring);
    // 02:30 does not exist that night; it lands half an hour after the jump.
    EXPECT_EQ(clock.LocalToUtcSeconds(At(2024, 3, 31, 2, 30)), EuropeanSummerClock::kSpring + 1800);
    // 02:30 happens twice in October; the first one is taken.
    EXPECT_EQ(clock.LocalToUtcSeconds(At(2024, 10, 27, 2, 30)),
              EuropeanSummerClock::kAutumn - 1800);
    // After the repeated hour the offset is +1 again, so 03:30 is 02:30 UTC, 5400 s after the
    // change.
    EXPECT_EQ(clock.LocalToUtcSeconds(At(2024, 10, 27, 3, 30)),
              EuropeanSummerClock::kAutumn + 3 * 1800);
    const CivilTime summer = clock.ToLocal(EuropeanSummerClock::kSpring);
    EXPECT_EQ(summer.hour, 3);
}

TEST(ClockTest, SystemClockFollowsTimeZone) {
    const char* oldTz = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards oldTz only tells
    // whether TZ was set at all.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC0", 1);
    {
        const SystemClock clock;
        EXPECT_EQ(clock.UtcOffsetSeconds(1704067200), 0);
    }
    // POSIX zone strings count westwards, so CET-1 is one hour ahead of UTC. The rules name the
    // last Sundays of March and October, in 2024 the same changes as in EuropeanSummerClock.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    {
        const SystemClock clock;
        EXPECT_EQ(clock.UtcOffsetSeconds(1704067200), 3600);
        EXPECT_EQ(clock.UtcOffsetSeconds(EuropeanSummerClock::kSpring), 7200);
        EXPECT_EQ(clock.UtcOffsetSeconds(EuropeanSummerClock::kSpring - 1), 3600);
        EXPECT_GT(clock.NowUtcSeconds(), 1704067200);
        const std::int64_t noon = EuropeanSummerClock::kSpring + 11 * 3600;
        EXPECT_EQ(clock.ToLocal(noon).hour, 14);
        EXPECT_EQ(clock.LocalToUtcSeconds(clock.ToLocal(noon)), noon);
    }
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps its own reading of TZ, which has to be renewed after the variable is
    // restored.
    tzset();
}

}  // namespace
}  // namespace engine
