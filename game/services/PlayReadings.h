#pragma once

#include <functional>
#include <string>

namespace tw {

// What the analytics read of the play in progress: the play layer sets it at start-up (the
// services sit below it). Unset, or with no play running, the readings are 0 and "".
class PlayReadings {
  public:
    static inline std::function<int()> knivesThrown;
    static inline std::function<int()> score;
    static inline std::function<std::string()> failedReason;
};

}  // namespace tw
