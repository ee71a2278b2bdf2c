#pragma once

#include <string>

namespace tw {

// A fractional setting of "game_config" with its comment.
class DoubleField {
  public:
    std::string desc;
    double value = 0;
};

}  // namespace tw
