/*
 * Checks the average coin value of a free wheel spin and the number of levels whose income pays
 * for one draw.
 */
#include <gtest/gtest.h>

#include "game/balance/BalanceEconomy.h"

using namespace tw;

namespace {

TEST(BalanceEconomyTest, FreeSpinPaysEachSlotByItsFirstRowsWeight) {
    using P = BalanceEconomy::Prize;
    struct Case {
        const char* name;
        std::vector<P> prizes;
        double coins;
    };
    // Rows of one slot are averaged, then slots are weighted by their first row. For the juice
    // wheel that is (250 * 40 + 110 * 32) / 100 = 135.2; the diamond slots add weight but no
    // coins.
    const std::vector<Case> cases = {
        {"one coin slot", {{1, 100, 10, 1}}, 100},
        {"coins or diamonds", {{1, 100, 30, 1}, {2, 10, 10, 2}}, 75},
        // Two rows share slot 1 (one is chosen per visit); the second row's weight is not read.
        {"a slot of two rows", {{1, 200, 40, 1}, {1, 300, 99, 1}, {3, 1, 60, 2}}, 100},
        {"no weight", {{1, 100, 0, 1}}, 0},
        {"the shipped juice wheel",
         {{1, 200, 40, 1},
          {1, 300, 40, 1},
          {2, 10, 20, 2},
          {2, 15, 20, 2},
          {1, 100, 32, 3},
          {1, 120, 32, 3},
          {3, 30, 8, 4}},
         135.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(BalanceEconomy::FreeSpinCoins(c.prizes), c.coins, 1e-9);
    }
}

TEST(BalanceEconomyTest, LevelsPerDrawAddsTheWheelToWhatPlayPays) {
    BalanceEconomy e;
    e.drawPrice = 250;
    e.playCoinsPerLevel = 16;
    e.wheelCoinsPerLevel = 34;
    EXPECT_DOUBLE_EQ(e.LevelsPerDraw(), 5);
    // The first result is 250 / (16 + 34) = 5; with no income the answer is 0 instead of a
    // division by zero.
    e.playCoinsPerLevel = e.wheelCoinsPerLevel = 0;
    EXPECT_DOUBLE_EQ(e.LevelsPerDraw(), 0);
}

}  // namespace
