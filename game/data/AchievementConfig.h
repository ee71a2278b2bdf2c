#pragma once

#include <string>

#include "engine/core/Color.h"

namespace tw {

// One row of "achievement_list": a tier of an achievement and the title it grants.
class AchievementConfig {
  public:
    int id = 0;
    int type = 0;
    int fruit = 0;
    int target = 0;
    int diamond = 0;  // reward
    int displaygroup = 0;
    int equipgroup = 0;
    std::string name;
    engine::Color frontcolor;  // from the "r,g,b" text (0-255 each), alpha 1
    std::string desc;
};

}  // namespace tw
