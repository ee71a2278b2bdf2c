/*
 * Sorts weapon ids by type into shared static lists and turns a rank into a prize through TierOf,
 * whose result indexes the prize and diamond tables. InitWeapons does nothing while normalWeapons
 * holds entries, so a changed weapon table is picked up only after Reset.
 */
#include "game/challenge/ChallengeConfig.h"

#include "game/data/ConfigManager.h"
#include "game/data/WEAPON_CATALOG.h"

namespace tw {

void ChallengeConfig::InitWeapons(const ConfigManager& config) {
    if (!normalWeapons.empty()) return;
    for (const auto& [id, weapon] : config.weaponConfigs) {
        switch (static_cast<WEAPON_CATALOG>(weapon.type)) {
            case WEAPON_CATALOG::NORMAL:
                // The two starting weapons every rival holds anyway.
                if (id != 1 && id != 5) normalWeapons.push_back(id);
                break;
            case WEAPON_CATALOG::RARE:
                rareWeapons.push_back(id);
                break;
            case WEAPON_CATALOG::LEGEND:
                legendWeapons.push_back(id);
                break;
            default:
                otherWeapons.push_back(id);
                break;
        }
    }
}

void ChallengeConfig::LoadNames() {
    names = ConfigManager::LoadNames();
}

void ChallengeConfig::Reset() {
    normalWeapons.clear();
    rareWeapons.clear();
    legendWeapons.clear();
    otherWeapons.clear();
    names = {};
}

int ChallengeConfig::TierOf(int index) {
    if (index < 0 || index > 14) return -1;
    if (index < 3) return index;
    // Rank 10 is still "top ten" and shares the 4th to 9th places' prize.
    return index <= 9 ? 3 : 4;
}

// Index 9, the 10th place, is tier 3 and pays 200; index 10 is tier 4 and pays 100; index 15 is
// outside the table and pays 0.
int ChallengeConfig::GetPrize(int index) {
    const int tier = TierOf(index);
    return tier < 0 ? 0 : prize[tier];
}

bool ChallengeConfig::GetPrizeType(int index) {
    const int tier = TierOf(index);
    return tier >= 0 && diamond[tier];
}

int ChallengeConfig::MaxWeaponId(const ConfigManager& config) {
    // The table is ordered by id, so its last key is the highest.
    return config.weaponConfigs.empty() ? 0 : config.weaponConfigs.rbegin()->first;
}

}  // namespace tw
