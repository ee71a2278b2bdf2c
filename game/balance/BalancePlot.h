#pragma once

#include <string>

namespace tw {

class BalanceTable;

// Draws balance.png: clear rate by level with one line per skill (bonus levels marked, walls
// crossed in red) above the coins and diamonds a level pays, for one weapon.
class BalancePlot {
  public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;
    // False when the picture could not be drawn or written.
    static bool Draw(const BalanceTable& table, int weapon, const std::string& path);
};

}  // namespace tw
