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

    // Pure calendar arithmetic, valid for any year of the proleptic Gregorian calendar.
    static CivilTime FromEpochSeconds(std::int64_t seconds);
    static std::int64_t ToEpochSeconds(const CivilTime& t);
    static int Weekday(int year, int month, int day);
};

}  // namespace engine
