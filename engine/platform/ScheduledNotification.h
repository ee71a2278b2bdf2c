#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One notification as a service has it scheduled.
struct ScheduledNotification {
    double delaySeconds = 0;
    std::int64_t dueUtcMillis = 0;
    std::string title, text;
    float red = 1, green = 1, blue = 1;
    std::string icon;
};

}  // namespace engine
