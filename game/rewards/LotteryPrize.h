#pragma once

namespace tw {

// One row of a wheel's prize table, whichever wheel it belongs to.
struct LotteryPrize {
    static constexpr int kCoins = 1;
    static constexpr int kDiamonds = 2;
    static constexpr int kWeapon = 3;

    int id = 0;
    int type = 0;
    int quantity = 0;
    int four_weight = 0;
    int three_weight = 0;
    int troop = 0;

    // The same columns from either wheel's configuration record.
    template <typename Row>
    static LotteryPrize From(const Row& r) {
        return {r.id, r.type, r.quantity, r.four_weight, r.three_weight, r.troop};
    }
};

}  // namespace tw
