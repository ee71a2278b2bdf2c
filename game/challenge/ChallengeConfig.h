#pragma once

#include <array>
#include <vector>

#include "game/data/NameJson.h"

namespace tw {

class ConfigManager;

// Fixed settings of the challenge mode and the weapon lists and rival names it draws from.
class ChallengeConfig {
  public:
    static constexpr int kTiers = 5;

    static inline bool testMode = false;
    static inline int singleWeaponScore = 10;
    static inline int scoreUpdateMinPlayer = 1;
    static inline int scoreUpdateMaxPlayer = 5;
    static inline int scoreLimit = 500;
    static inline float scorePotential = 0.05f;
    static inline std::array<int, kTiers> prize{80, 30, 20, 200, 100};
    static inline std::array<bool, kTiers> diamond{true, true, true, false, false};
    static inline std::vector<int> normalWeapons;
    static inline std::vector<int> rareWeapons;
    static inline std::vector<int> legendWeapons;
    static inline std::vector<int> otherWeapons;
    static inline NameJson names;

    // Sorts the weapon table into the four lists, once (while normalWeapons is empty).
    static void InitWeapons(const ConfigManager& config);
    static void LoadNames();
    // Forgets the lists and names, so that the next Init reads the tables again.
    static void Reset();

    // The prize tier of a 0-based rank: 0, 1, 2 for the medals, 3 for ranks 4 to 10, 4 for
    // ranks 11 to 15; -1 outside the table.
    static int TierOf(int index);
    static int GetPrize(int index);
    // True when the rank's prize is paid in diamonds.
    static bool GetPrizeType(int index);
    // The highest weapon id of the table (0 when it is empty).
    static int MaxWeaponId(const ConfigManager& config);
};

}  // namespace tw
