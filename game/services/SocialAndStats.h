#pragma once

#include <map>
#include <string>

#include "game/app/frame/EventArg.h"
#include "game/services/AnalyticsService.h"

namespace engine {
class Analytics;
}

namespace tw {

class SaveManager;
class PlayerData;

// The game's one entry point to analytics: listens to the bus for the whole run, offers direct
// calls to the screens and keeps the first-time flags of the save record.
class SocialAndStats {
  public:
    using Attributes = AnalyticsService::Attributes;

    // Registers the bus listeners. Without a sink the platform's analytics is used.
    explicit SocialAndStats(engine::Analytics* sink = nullptr);
    ~SocialAndStats();
    SocialAndStats(const SocialAndStats&) = delete;
    SocialAndStats& operator=(const SocialAndStats&) = delete;

    AnalyticsService analytics;

    void OnButtonClick(const std::string& name);
    void OnCustomEvent(const std::string& name, const Attributes* dic = nullptr);
    void OnRecordStartTime(bool first);
    void OnFirstPlayGame();
    void OnFirstDefeated();
    void OnEnterMainMenu();
    void OnEnterGame();
    void OnFirstKnife();
    void OnFirstKnifeMiss();
    void OnEnterContinuedScene();
    void OnBonusLevelFinish(int score);

    // "level-piece", e.g. "7-2".
    std::string PieceLabel(int piece) const;

  private:
    void OnStatsStartPiece(const EventArg& arg);
    void OnStatsFinishPiece(const EventArg& arg);
    void OnGameFailed(const EventArg& arg);
    void OnCoinChanged(const EventArg& arg);
    void OnAchievementUnlock(const EventArg& arg);
    void OnAchievementUse(const EventArg& arg);
    void OnUnlockWeapon(const EventArg& arg);
    void OnChangeWeapon(const EventArg& arg);
    void OnFirstOpen();
    void OnRewardAdFinish();
    void OnOpenSignIn();
    void OnFirstSignIn();
    void OnFirstLottery();
    void OnFirstWeaponLottery();

    // True once per save record: the flag was 0; it is now 1 and the record is saved.
    static bool TakeFlag(int PlayerData::*flag);
    static int Level();
    static int KnivesThrown();
    static int Score();
};

}  // namespace tw
