#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "game/data/AchievementConfig.h"
#include "game/data/AudioJson.h"
#include "game/data/ChallengeListJson.h"
#include "game/data/FruitConfig.h"
#include "game/data/GameConfig.h"
#include "game/data/JuiceConfig.h"
#include "game/data/LangItem.h"
#include "game/data/LevelConfig.h"
#include "game/data/LevelJson.h"
#include "game/data/LotteryPrize.h"
#include "game/data/NameJson.h"
#include "game/data/SignConfig.h"
#include "game/data/SkillConfig.h"
#include "game/data/WeaponCatalog.h"
#include "game/data/WeaponConfig.h"

namespace tw {

class SaveManager;

// Every configuration table of "Config/", read once at construction, and the rolling window of
// assembled levels around the player's current level.
class ConfigManager {
  public:
    // Reads every table; the save record gives the current level and equipped weapon (a weapon
    // that is not in the table is replaced by weapon 1). saveManager must outlive this object.
    explicit ConfigManager(SaveManager& saveManager);

    // Fixed settings of this build.
    int gameLife = 1;
    int bankType = 2;
    int abHotfix = 1;
    int interstitialCount = 3;
    int interstitialDelay = 30;
    int interstitialType = 1;

    std::map<int, WeaponCatalog> weaponCatalogConfigs;
    std::map<int, WeaponConfig> weaponConfigs;
    GameConfig gameConfig;
    std::map<int, JuiceConfig> juiceConfigs;
    std::map<int, SkillConfig> skillConfigs;
    AudioJson audioConfig;
    std::map<int, FruitConfig> fruitConfigs;
    std::vector<AchievementConfig> achievementConfigs;
    std::map<int, SignConfig> signConfigs;
    std::map<int, JuiceLotteryConfig> juiceLotteryConfigs;
    std::map<int, DailyLotteryConfig> dailyLotteryConfigs;
    ChallengeListJson challengeJson;

    // Level window.
    LevelJson levelJson;
    int lastLevelIndex = 0;                   // first row of the loop part
    std::vector<int> lastLevels;              // first rows of the looped levels
    std::map<int, LevelConfig> levelConfigs;  // at most 10 after each fill

    static constexpr int kWindowSize = 10;
    static constexpr int kLoopedLevels = 4;

    // Adds up to limit levels from the player's current level on, then trims to 10.
    void PreloadLevel(int limit);
    // Finds the loop part at the end of the level list.
    void GetLastLevelPiece();
    // Switches to "level_list_b" and refills the window.
    void LoadLevelConfigB();

    // Every fault met while reading tables (each also logged once).
    const engine::DataErrors& Faults() const { return faults; }

    // Tables read by their own users: the rival names and the translations (keys in file
    // order). Faults are logged and, when given, collected.
    static NameJson LoadNames(engine::DataErrors* faults = nullptr);
    static std::vector<LangItem> LoadLang(engine::DataErrors* faults = nullptr);
    // The "game_config" settings; a setting that does not read keeps its default.
    static GameConfig ReadGameConfig(engine::DataErrors& faults);

  private:
    void LoadLevelList(const std::string& name);
    void LoadWeaponCatalog();
    void LoadWeaponList();
    void LoadGameConfig();
    void LoadJuiceList();
    void LoadSkillList();
    void LoadAudioList();
    void LoadFruitList();
    void LoadAchievementList();
    void LoadSignConfig();
    void LoadLotteryTables();
    void LoadChallengeList();

    // levelend[row] mod 10; rows outside the list read as -1.
    int Code(int row) const;
    std::string DrawPiece(int row) const;

    SaveManager* saveManager;
    std::string levelListName;
    engine::DataErrors faults;
};

}  // namespace tw
