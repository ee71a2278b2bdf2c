#pragma once

#include <cstdint>

namespace engine {

// A calendar date and time of day; weekday 0 = Sunday.
struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;
};

// The wall clock and time zone of the device; tests install a fixed one.
class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t NowUtcMillis() const = 0;
    // Offset of local time from UTC, in seconds, at the given UTC instant.
    virtual int UtcOffsetSeconds(std::int64_t utcSeconds) const = 0;

    std::int64_t NowUtcSeconds() const { return NowUtcMillis() / 1000; }
    CivilTime NowLocal() const;
    CivilTime NowUtc() const;

    // Local calendar time at a UTC instant.
    CivilTime ToLocal(std::int64_t utcSeconds) const;
    // The UTC instant of a local calendar time. A time skipped by a daylight-saving jump maps
    // to the instant after the jump; a repeated hour maps to its first occurrence.
    std::int64_t LocalToUtcSeconds(const CivilTime& local) const;

    // Pure calendar arithmetic, valid for any year of the proleptic Gregorian calendar.
    // Fields are taken as UTC; millisecond is ignored by ToEpochSeconds and 0 from
    // FromEpochSeconds.
    static CivilTime FromEpochSeconds(std::int64_t seconds);
    // Out-of-range fields carry over (day 32 of January is February 1, month 13 is January of
    // the next year, hour -1 is the previous day's 23:00), so adding days is t.day += n.
    static std::int64_t ToEpochSeconds(const CivilTime& t);
    static int Weekday(int year, int month, int day);
    // Days since 1970-01-01 of a date, and back; day and month may be out of range as above.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static CivilTime CivilFromDays(std::int64_t days);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

}  // namespace engine
