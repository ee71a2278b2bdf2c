#pragma once

#include <string>

namespace tw {

// A whole-number setting of "game_config" with its comment.
class IntField {
  public:
    std::string desc;
    int value = 0;
};

}  // namespace tw
