#pragma once

#include <vector>

#include "game/app/frame/EventArg.h"
#include "game/data/AchievementConfig.h"

namespace tw {

class SaveManager;

// Counts the player's feats from the game's events into the save record's achievement counts.
class AchievementCollector {
  public:
    // First ids of the runs of tiers that count one kind of feat each.
    static constexpr int startWeaponCountId = 15;
    static constexpr int startHitFiveId = 20;
    static constexpr int startLevelClearId = 29;
    static constexpr int startHitFruitSumId = 42;
    static constexpr int startJuiceCountId = 53;
    // A throw counts toward the run from 20 when one knife cut more fruits than this.
    static constexpr int kHitFiveCombo = 4;

    // Subscribes to the game events; a new player's record gets every configured id.
    AchievementCollector(std::vector<AchievementConfig> configs, SaveManager& save);
    ~AchievementCollector();
    AchievementCollector(const AchievementCollector&) = delete;
    AchievementCollector& operator=(const AchievementCollector&) = delete;

    // A weapon was unlocked (also called directly by the weapon lottery).
    void OnWeaponCount(const EventArg& param = {});
    // Adds 1 to every tier of the run starting at startId.
    void CountRun(int startId);

  private:
    void FillNewPlayer();
    void OnFruitCut(const EventArg& fruit);
    void OnKnifeEnd(const EventArg& knife);
    void OnJuiceGet();
    void OnGameFinishLevel();

    std::vector<AchievementConfig> configs_;
    SaveManager& save_;
};

}  // namespace tw
