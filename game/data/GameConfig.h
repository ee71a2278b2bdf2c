#pragma once

#include "game/data/DoubleField.h"
#include "game/data/IntField.h"

namespace tw {

// The tuning settings of "game_config".
class GameConfig {
  public:
    DoubleField knife_create_delay;  // extra seconds before the next knife is put up
    IntField boss_split_min;
    IntField boss_split_max;  // inclusive
    IntField vip_open;        // 0 hides the VIP entry
    IntField pigbank_default;
    IntField ab_hotfix;  // 1: piece templates come from downloaded level files first
    IntField video_coin;
};

}  // namespace tw
