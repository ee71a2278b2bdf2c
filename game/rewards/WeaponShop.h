#pragma once

#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace tw {

class ConfigManager;
class SaveManager;
class WeaponConfig;

// The shop's rules over the tables and the save record: prices, what a draw may pick, the
// weekly free draw, and the texts that name a weapon.
class WeaponShop {
  public:
    static constexpr int kNormalSheet = 1;
    static constexpr int kRareSheet = 2;
    static constexpr int kLegendSheet = 3;

    // The draw price of a catalogue row (coins for 1 and 2, diamonds for 3); 0 when absent.
    static int Price(int catalogId);
    // Whether the player holds the price of a draw on that catalogue's sheet.
    static bool CanAfford(int catalogId);
    // VIP and no free draw taken in the last seven days.
    static bool IsFreeDrawAvailable();

    // The weapon a draw on a sheet of that type picks from its locked ids: on the very first
    // normal or rare draw only a weapon without a skill (all locked ones if none is), else
    // any. 0 when nothing is locked.
    static int ChooseDraw(const std::vector<int>& locked, int sheetType, int lotteryCount,
                          engine::Random& rand);

    static const WeaponConfig* Weapon(int id);
    // The translated name, and the translated skill text ("" for a weapon without skill).
    static std::string WeaponName(int id);
    static std::string SkillText(int id);

    static SaveManager* Save();
    static ConfigManager* Config();
};

}  // namespace tw
