#pragma once

#include <vector>

namespace tw {

class BalanceTable;

// What the levels pay against what the weapon shop asks: the coins a level pays in play (from
// the simulator), plus the juice wheel's free spin that every fourth won level opens (its
// expected coins from the prize table), and the levels at which a player has saved enough for
// another coin draw.
struct BalanceEconomy {
    int drawPrice = 0;              // the cheapest coin sheet's draw
    double wheelCoinsPerLevel = 0;  // a quarter of the free spin's expected coins
    double playCoinsPerLevel = 0;   // mean over the levels played
    std::vector<int> drawLevels;    // the levels after which one more draw is affordable

    // From the shipped prize and catalogue tables and one weapon's curve at one skill.
    static BalanceEconomy Of(const BalanceTable& table, int weapon, float skill);
    // Levels between two draws, on average; 0 when the levels pay nothing.
    double LevelsPerDraw() const;

    // The free spin's expected coins: each troop (wheel slot) is won with the weight of its
    // first row, and a troop of several rows pays one of them, chosen evenly.
    struct Prize {
        int type, quantity, fourWeight, troop;
    };
    static double FreeSpinCoins(const std::vector<Prize>& prizes);
    static constexpr int kLevelsPerWheel = 4;
};

}  // namespace tw
