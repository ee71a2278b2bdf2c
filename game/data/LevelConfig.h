#pragma once

#include <string>
#include <vector>

namespace tw {

// One assembled level of the level window: its pieces in play order.
class LevelConfig {
  public:
    int id = 0;  // level number
    std::vector<std::string> pieces;
    int juice = 0;
    int pieceindex = 0;  // row of the level's last row in the list
    int type = 0;        // a LEVEL_TYPE value
    bool bonus = false;  // a bonus level comes before it
};

}  // namespace tw
