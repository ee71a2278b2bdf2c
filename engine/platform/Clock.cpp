/*
 * Converts between instants and calendar fields with integer arithmetic, and builds local time on
 * the virtual clock and offset calls. Everything goes through a day count from 1970-01-01: dates
 * become days and days become dates, with the time of day as the remainder. Divisions that may
 * meet negative values round down, which keeps times before 1970 and out-of-range months right.
 */
#include "engine/platform/Clock.h"

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// C++ division rounds toward zero, so an inexact quotient of mixed signs is lowered by one: -1 /
// 86400 gives -1 here, and FloorMod gives 86399.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}

}  // namespace

// Howard Hinnant's days_from_civil: eras of 400 years, each year starting on March 1 so that the
// leap day falls at its end.
std::int64_t Clock::DaysFromCivil(int year, int month, int day) {
    // Months outside 1 to 12 move the year: month 13 becomes month 1 of the next year, month 0
    // month 12 of the one before.
    std::int64_t y = static_cast<std::int64_t>(year) + FloorDiv(month - 1, 12);
    const std::int64_t m = FloorMod(month - 1, 12) + 1;
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from March 1 as 0: April 1 gives (153 + 2) / 5 = 31, January 1 gives
    // 306.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, so era is 4, yoe 369 and doe 135080; 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilTime Clock::CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out first, so that dividing by 365 gives the year: 135080 - 92 + 3 - 0 =
    // 134991, which gives 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    // Day 0 was a Thursday, which is 4 when Sunday is 0.
    t.weekday = static_cast<int>(FloorMod(days + 4, 7));
    return t;
}

bool Clock::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Clock::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = static_cast<int>(year + FloorDiv(month - 1, 12));
    const int m = static_cast<int>(FloorMod(month - 1, 12));
    return m == 1 && IsLeapYear(y) ? 29 : kDays[m];
}

int Clock::Weekday(int year, int month, int day) {
    return static_cast<int>(FloorMod(DaysFromCivil(year, month, day) + 4, 7));
}

CivilTime Clock::FromEpochSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // Lies in 0 to 86399 even before 1970: second -1 is day -1 with 86399 left, or 23:59:59.
    const std::int64_t rest = seconds - days * kSecondsPerDay;
    CivilTime t = CivilFromDays(days);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::int64_t Clock::ToEpochSeconds(const CivilTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay +
           static_cast<std::int64_t>(t.hour) * 3600 + static_cast<std::int64_t>(t.minute) * 60 +
           t.second;
}

CivilTime Clock::NowUtc() const {
    const std::int64_t millis = NowUtcMillis();
    CivilTime t = FromEpochSeconds(FloorDiv(millis, 1000));
    t.millisecond = static_cast<int>(FloorMod(millis, 1000));
    return t;
}

CivilTime Clock::NowLocal() const {
    const std::int64_t millis = NowUtcMillis();
    CivilTime t = ToLocal(FloorDiv(millis, 1000));
    t.millisecond = static_cast<int>(FloorMod(millis, 1000));
    return t;
}

CivilTime Clock::ToLocal(std::int64_t utcSeconds) const {
    return FromEpochSeconds(utcSeconds + UtcOffsetSeconds(utcSeconds));
}

std::int64_t Clock::LocalToUtcSeconds(const CivilTime& local) const {
    const std::int64_t wall = ToEpochSeconds(local);
    // Offsets a day either side bracket any single transition near this time.
    const int before = UtcOffsetSeconds(wall - kSecondsPerDay);
    const int after = UtcOffsetSeconds(wall + kSecondsPerDay);
    const std::int64_t first = wall - before;
    const std::int64_t second = wall - after;
    // A candidate counts only if the offset it was made with holds at that instant. When clocks
    // jump from 02:00 at +1 h to 03:00 at +2 h, 02:30 gives 01:30 and 00:30 UTC and neither fits;
    // the first then reads as 03:30 local.
    const bool firstFits = UtcOffsetSeconds(first) == before;
    const bool secondFits = UtcOffsetSeconds(second) == after;
    // Both fit when an hour repeats, and the smaller instant is its first occurrence; away from a
    // transition the two are equal.
    if (firstFits && secondFits) return first < second ? first : second;
    if (firstFits) return first;
    if (secondFits) return second;
    // A skipped wall time: moving it forward by the jump lands just after the transition.
    return first;
}

}  // namespace engine
