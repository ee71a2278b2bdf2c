#pragma once

#include <map>
#include <vector>

#include "game/data/LotteryPrize.h"

namespace engine {
class Random;
}

namespace tw {

// A wheel's prizes for one visit: the rows grouped into troops (one per segment), one
// alternative drawn for each currency troop, and the weighted lists both spins draw from.
class LotteryPrizeTable {
  public:
    static constexpr int kTurnNum = 10;
    // The pointer stays this far inside the won segment.
    static constexpr float kFirstMargin = 4;
    static constexpr float kSecondMargin = 3;

    // Troop → its rows for this visit (a currency troop keeps only the drawn alternative).
    std::map<int, std::vector<LotteryPrize>> troopDic;
    // Troops in order of first appearance.
    std::vector<int> troopOrder;
    // The currency troops in troop order (they go on the three currency segments).
    std::vector<int> currencyTroops;
    int weaponTroop = 0;
    std::vector<int> fourWeightSum;
    std::vector<int> threeWeightSum;

    static std::vector<LotteryPrize> Rows(const std::map<int, LotteryPrize>& table) {
        std::vector<LotteryPrize> rows;
        for (const auto& [id, row] : table) rows.push_back(row);
        return rows;
    }

    // Groups the rows and draws the alternatives. Without a weapon left to win the weapon
    // troop weighs nothing in either spin.
    void Build(const std::vector<LotteryPrize>& rows, engine::Random& rng, bool weaponAvailable);
    // The first row of a troop; null for an unknown troop.
    const LotteryPrize* First(int troop) const;
    int TroopCount() const { return static_cast<int>(troopOrder.size()); }

    // A uniform index into fourWeightSum; 0 when nothing can be won.
    int DrawFirst(engine::Random& rng) const;
    // Fills threeWeightSum with every troop but the one won first.
    void BuildThree(int exclude);
    int DrawSecond(engine::Random& rng) const;

    // Where the wheel stops for troop k in the first spin (r in [4, 86] keeps the pointer
    // inside the segment), and in the second spin for a segment turned to angle a
    // (r in [3, 117]), whole turns included.
    static float FirstSpinAngle(int troop, float r);
    static float SecondSpinAngle(float segmentAngle, float r);

  private:
    bool weaponAvailable_ = true;
    int Weight(int troop, bool first) const;
};

}  // namespace tw
