#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/balance/BalanceOutcome.h"

namespace tw {

// The balance simulator's findings per level, skill and weapon, averaged over the attempts:
// the rows of balance.csv, read back by the curve check and the plot.
class BalanceTable {
  public:
    struct Row {
        int level = 0;
        bool bonus = false;
        float skill = 0;
        int weapon = 0;
        int runs = 0;
        double clearRate = 0;      // won with no continue
        double finishRate = 0;     // won within the continues taken
        double throwsPerWave = 0;  // throws over waves cleared
        double misses = 0;         // per attempt
        double continues = 0;      // per attempt (the most taken when not finished)
        double seconds = 0;        // per won attempt, 0 when none won
        double coins = 0;          // per attempt
        double diamonds = 0;       // per attempt
    };
    std::vector<Row> rows;  // by level, then weapon, then skill

    static BalanceTable FromOutcomes(const std::vector<BalanceOutcome>& outcomes);

    static const char* Header();
    void WriteCsv(std::ostream& out) const;
    // Reads what WriteCsv wrote; a fault names the line.
    static std::optional<BalanceTable> ReadCsv(std::istream& in, std::string& error);

    // The rows of one weapon at one skill, by level.
    std::vector<Row> Curve(int weapon, float skill) const;
    std::vector<float> Skills() const;
    std::vector<int> Weapons() const;

    // The shipped curve's rules for one weapon at one skill: the first levels clear at
    // firstRate or more, and no level (bonus levels aside) clears more than maxDrop below
    // the level before it. One line per breach.
    std::vector<std::string> CurveFaults(int weapon, float skill, int firstLevels, double firstRate,
                                         double maxDrop) const;
};

}  // namespace tw
