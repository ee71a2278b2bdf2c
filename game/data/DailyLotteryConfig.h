#pragma once

namespace tw {

// One row of "dailyLottery_config": a prize of the daily wheel.
class DailyLotteryConfig {
  public:
    int id = 0;
    int type = 0;  // reward kind
    int quantity = 0;
    int four_weight = 0;
    int three_weight = 0;
    int troop = 0;  // wheel slot; entries of one troop share it
};

}  // namespace tw
