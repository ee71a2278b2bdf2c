#pragma once

#include <string>

namespace tw {

class BalanceTable;
struct BalanceEconomy;

// Draws balance.png: clear rate by level with one line per skill (bonus levels marked, walls
// crossed in red) above the coins and diamonds a level pays at the middle skill, for one weapon,
// with the levels where one more coin draw of the shop is affordable.
class BalancePlot {
  public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;
    // False when the picture could not be drawn or written.
    static bool Draw(const BalanceTable& table, int weapon, const BalanceEconomy& economy,
                     const std::string& path);
};

}  // namespace tw
