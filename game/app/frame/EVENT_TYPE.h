#pragma once

#include <cstdint>

namespace tw {

// Every game-wide happening that travels on the event bus; the values are fixed.
enum class EVENT_TYPE : std::int32_t {
    OnFirstOpen = 0,
    OnApplicationStart = 1,
    OnMainMenuOpen = 2,
    OnGameStart = 3,
    OnGameFinishLevel = 4,
    OnGameFailed = 5,
    OnCoinChanged = 6,
    OnDiamondChanged = 7,
    OnChangeWeapon = 8,
    OnGameContinue = 9,
    OnGameGiveUp = 10,
    OnUnlockWeapon = 11,
    OnLevelProgressChange = 12,
    OnLevelScoreChange = 13,
    OnGameFinishPiece = 14,
    OnSkillReady = 15,
    OnFruitCut = 16,
    OnKnifeEnd = 17,
    OnJuiceGet = 18,
    OnExitToMenu = 19,
    OnStatsStartPiece = 20,
    OnStatsFinishPiece = 21,
    OnAchievementUnlock = 22,
    OnAchievementUse = 23,
    OnRewardAdFinish = 24,
    OnRewardAdClosed = 25,
    OPEN_AD = 26,
    OnAdCallback = 27,
    OpenSignIn = 30,
    OnFirstSignIn = 31,
    OnFirstLottery = 32,
    OnFirstWeaponLottery = 33,
    OnGamePause = 34,
    OnGameResume = 35,
    OnGameQuit = 36,
    OnBonusLevelFinish = 37,
    OnGameLifeRecharge = 38,
    OnGameLifeChange = 39,
    OnMainMenuDisable = 40,
    OnCreateLevelReward = 41,
    OnShowHidePigBankMainBtn = 42,
    OnPiggyBankTypeChange = 43,
    OnCheckAbHotfix = 44,
    OnChallengeBackStartGame = 45,
    OnChallengeBackToMenu = 46,
};

// The event's name as written in traces and logs ("OnGameStart"); "" for an unknown value.
const char* EventName(EVENT_TYPE e);

}  // namespace tw
