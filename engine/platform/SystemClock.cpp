#include "engine/platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

// localtime_r may skip reading the zone rules, so read them once here.
SystemClock::SystemClock() {
    tzset();
}

std::int64_t SystemClock::NowUtcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(std::int64_t utcSeconds) const {
    const auto instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return 0;
    return static_cast<int>(timegm(&local) - instant);
}

}  // namespace engine
