#pragma once

namespace tw {

// One row of a prize wheel's table. "dailyLottery_config" and "juiceLottery_config" share
// their columns, so both wheels' rows are this record.
struct LotteryPrize {
    // type: the reward kind.
    static constexpr int kCoins = 1;
    static constexpr int kDiamonds = 2;
    static constexpr int kWeapon = 3;

    int id = 0;
    int type = 0;
    int quantity = 0;
    int four_weight = 0;   // draw weight on the free spin
    int three_weight = 0;  // draw weight on the second spin
    int troop = 0;         // wheel slot; entries of one troop share it
};

// The names the two tables' rows go by.
using DailyLotteryConfig = LotteryPrize;
using JuiceLotteryConfig = LotteryPrize;

}  // namespace tw
