/*
 * Turns weights into plain lists in which a troop number is repeated as often as it weighs, so a
 * uniform index gives a weighted draw. Build comes first, then DrawFirst, then BuildThree with the
 * winner, then DrawSecond. Troops must be numbered from 1 without gaps, because the loops count up
 * to TroopCount, and 0 is kept to mean that nothing can be won.
 */
#include "game/rewards/LotteryPrizeTable.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace tw {

void LotteryPrizeTable::Build(const std::vector<LotteryPrize>& rows, engine::Random& rng,
                              bool weaponAvailable) {
    troopDic.clear();
    troopOrder.clear();
    currencyTroops.clear();
    weaponTroop = 0;
    weaponAvailable_ = weaponAvailable;
    for (const LotteryPrize& row : rows) {
        auto [it, added] = troopDic.try_emplace(row.troop);
        if (added) troopOrder.push_back(row.troop);
        it->second.push_back(row);
    }
    for (auto& [troop, list] : troopDic) {
        if (list.front().type == LotteryPrize::kWeapon) {
            weaponTroop = troop;
            continue;
        }
        currencyTroops.push_back(troop);
        if (list.size() > 1) {
            const LotteryPrize chosen = list[rng.Range(0, static_cast<int>(list.size()))];
            list = {chosen};
        }
    }
    fourWeightSum.clear();
    // Weights 2, 0 and 3 for troops 1 to 3 give {1, 1, 3, 3, 3}, so troop 3 wins three times in
    // five.
    for (int k = 1; k <= TroopCount(); ++k)
        fourWeightSum.insert(fourWeightSum.end(), Weight(k, true), k);
    threeWeightSum.clear();
}

const LotteryPrize* LotteryPrizeTable::First(int troop) const {
    auto it = troopDic.find(troop);
    return it == troopDic.end() || it->second.empty() ? nullptr : &it->second.front();
}

int LotteryPrizeTable::Weight(int troop, bool first) const {
    const LotteryPrize* row = First(troop);
    if (!row || (troop == weaponTroop && !weaponAvailable_)) return 0;
    return std::max(0, first ? row->four_weight : row->three_weight);
}

int LotteryPrizeTable::DrawFirst(engine::Random& rng) const {
    if (fourWeightSum.empty()) return 0;
    return fourWeightSum[rng.Range(0, static_cast<int>(fourWeightSum.size()))];
}

void LotteryPrizeTable::BuildThree(int exclude) {
    threeWeightSum.clear();
    for (int j = 1; j <= TroopCount(); ++j)
        if (j != exclude) threeWeightSum.insert(threeWeightSum.end(), Weight(j, false), j);
}

int LotteryPrizeTable::DrawSecond(engine::Random& rng) const {
    if (threeWeightSum.empty()) return 0;
    return threeWeightSum[rng.Range(0, static_cast<int>(threeWeightSum.size()))];
}

// Troop 2 with r = 45 gives 180 - 135 + 45 + 3600 = 3690, ten turns and 90 degrees.
float LotteryPrizeTable::FirstSpinAngle(int troop, float r) {
    return static_cast<float>(troop) * 90.f - 135.f + r + kTurnNum * 360.f;
}

float LotteryPrizeTable::SecondSpinAngle(float segmentAngle, float r) {
    return 360.f - segmentAngle + r + kTurnNum * 360.f;
}

}  // namespace tw
