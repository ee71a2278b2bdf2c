#pragma once

#include <string>

namespace tw {

// One row of "juice_list": a juice picture and where it can be made.
class JuiceConfig {
  public:
    int id = 0;
    std::string image;
    int ingame = 0;  // 1: made in play (its sprite is pooled at start-up)
};

}  // namespace tw
