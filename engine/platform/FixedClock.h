#pragma once

#include <cstdint>

#include "engine/platform/Clock.h"

namespace engine {

// A clock that stands still until told to move, with one fixed zone offset; for tests.
class FixedClock : public Clock {
  public:
    // 2024-01-01 00:00:00 UTC, a Monday.
    static constexpr std::int64_t kDefaultUtcMillis = 1704067200000;

    explicit FixedClock(std::int64_t utcMillis = kDefaultUtcMillis, int utcOffsetSeconds = 0)
        : utcMillis(utcMillis), offsetSeconds(utcOffsetSeconds) {}

    std::int64_t NowUtcMillis() const override { return utcMillis; }
    int UtcOffsetSeconds(std::int64_t) const override { return offsetSeconds; }

    void SetUtcMillis(std::int64_t millis) { utcMillis = millis; }
    void SetUtcSeconds(std::int64_t seconds) { utcMillis = seconds * 1000; }
    void AdvanceMillis(std::int64_t millis) { utcMillis += millis; }
    void SetUtcOffsetSeconds(int seconds) { offsetSeconds = seconds; }

  private:
    std::int64_t utcMillis;
    int offsetSeconds;
};

}  // namespace engine
