#pragma once

#include "engine/platform/Clock.h"

namespace engine {

// The operating system's clock and time zone (TZ or /etc/localtime).
class SystemClock : public Clock {
  public:
    SystemClock();
    std::int64_t NowUtcMillis() const override;
    int UtcOffsetSeconds(std::int64_t utcSeconds) const override;
};

}  // namespace engine
