/*
 * Works out how fast coins build up against the price of a weapon draw. Of loads the prize and
 * catalogue tables, spreads the free spin's expected coins over the levels between spins, finds
 * the cheapest coin price, and then walks the weapon's curve as a player who spends as soon as a
 * draw is affordable. LevelsPerDraw gives the average from the same figures.
 */
#include "game/balance/BalanceEconomy.h"

#include <algorithm>
#include <map>

#include "engine/assets/DataError.h"
#include "game/balance/BalanceTable.h"
#include "game/data/LotteryPrize.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"
#include "game/rewards/WeaponShop.h"

namespace tw {

double BalanceEconomy::FreeSpinCoins(const std::vector<Prize>& prizes) {
    struct Troop {
        int weight = -1;  // of its first row
        double coins = 0;
        int rows = 0;
    };
    std::map<int, Troop> troops;
    for (const Prize& p : prizes) {
        Troop& t = troops[p.troop];
        // A negative weight is raised to 0, so -1 keeps meaning "not set" and later rows cannot
        // replace the first row's weight.
        if (t.weight < 0) t.weight = std::max(0, p.fourWeight);
        ++t.rows;
        if (p.type == LotteryPrize::kCoins) t.coins += p.quantity;
    }
    double weights = 0, coins = 0;
    for (const auto& [id, t] : troops) {
        weights += t.weight;
        // A troop of weight 30 with rows of 100 coins and a non-coin prize adds 30 * 100 / 2 =
        // 1500; with a coinless troop of weight 70 the result is 1500 / 100 = 15.
        coins += t.weight * t.coins / t.rows;
    }
    return weights > 0 ? coins / weights : 0;
}

BalanceEconomy BalanceEconomy::Of(const BalanceTable& table, int weapon, float skill) {
    BalanceEconomy e;
    engine::DataErrors faults;
    std::vector<Prize> prizes;
    for (const auto& r : TableLoader::Load(Tables::JuiceLottery(), faults))
        prizes.push_back({r.value.type, r.value.quantity, r.value.four_weight, r.value.troop});
    e.wheelCoinsPerLevel = FreeSpinCoins(prizes) / kLevelsPerWheel;
    // The sheets paid in coins (the legend sheet takes diamonds); one that costs nothing is no
    // purchase.
    for (const auto& r : TableLoader::Load(Tables::WeaponCatalogTable(), faults))
        if (r.value.price > 0 && r.value.id != WeaponShop::kLegendSheet &&
            (e.drawPrice == 0 || r.value.price < e.drawPrice))
            e.drawPrice = r.value.price;
    const auto curve = table.Curve(weapon, skill);
    double saved = 0, paid = 0;
    for (const auto& row : curve) {
        paid += row.coins;
        saved += row.coins + e.wheelCoinsPerLevel;
        // One level can pay for several draws: at price 100, savings of 250 record the level twice
        // and carry 50 over. The price test keeps a price of 0 from looping forever.
        while (e.drawPrice > 0 && saved >= e.drawPrice) {
            saved -= e.drawPrice;
            e.drawLevels.push_back(row.level);
        }
    }
    e.playCoinsPerLevel = curve.empty() ? 0 : paid / static_cast<double>(curve.size());
    return e;
}

double BalanceEconomy::LevelsPerDraw() const {
    const double perLevel = playCoinsPerLevel + wheelCoinsPerLevel;
    return perLevel > 0 && drawPrice > 0 ? drawPrice / perLevel : 0;
}

}  // namespace tw
