/*
 * Maps each event value to its enumerator's spelling through one switch, for use in traces and
 * logs. The results are string literals, so callers may keep the pointer and must not free it.
 */
#include "game/app/frame/EVENT_TYPE.h"

namespace tw {

const char* EventName(EVENT_TYPE e) {
    // There is no default case, so a compiler that checks enum switches can warn when a new
    // enumerator is not listed here.
    switch (e) {
// #n turns the enumerator into text, so label and name cannot drift apart: TW_EVENT(OnGameStart)
// becomes the case for value 3 and returns "OnGameStart".
#define TW_EVENT(n)     \
    case EVENT_TYPE::n: \
        return #n;
        TW_EVENT(OnFirstOpen)
        TW_EVENT(OnApplicationStart)
        TW_EVENT(OnMainMenuOpen)
        TW_EVENT(OnGameStart)
        TW_EVENT(OnGameFinishLevel)
        TW_EVENT(OnGameFailed)
        TW_EVENT(OnCoinChanged)
        TW_EVENT(OnDiamondChanged)
        TW_EVENT(OnChangeWeapon)
        TW_EVENT(OnGameContinue)
        TW_EVENT(OnGameGiveUp)
        TW_EVENT(OnUnlockWeapon)
        TW_EVENT(OnLevelProgressChange)
        TW_EVENT(OnLevelScoreChange)
        TW_EVENT(OnGameFinishPiece)
        TW_EVENT(OnSkillReady)
        TW_EVENT(OnFruitCut)
        TW_EVENT(OnKnifeEnd)
        TW_EVENT(OnJuiceGet)
        TW_EVENT(OnExitToMenu)
        TW_EVENT(OnStatsStartPiece)
        TW_EVENT(OnStatsFinishPiece)
        TW_EVENT(OnAchievementUnlock)
        TW_EVENT(OnAchievementUse)
        TW_EVENT(OnRewardAdFinish)
        TW_EVENT(OnRewardAdClosed)
        TW_EVENT(OPEN_AD)
        TW_EVENT(OnAdCallback)
        TW_EVENT(OpenSignIn)
        TW_EVENT(OnFirstSignIn)
        TW_EVENT(OnFirstLottery)
        TW_EVENT(OnFirstWeaponLottery)
        TW_EVENT(OnGamePause)
        TW_EVENT(OnGameResume)
        TW_EVENT(OnGameQuit)
        TW_EVENT(OnBonusLevelFinish)
        TW_EVENT(OnGameLifeRecharge)
        TW_EVENT(OnGameLifeChange)
        TW_EVENT(OnMainMenuDisable)
        TW_EVENT(OnCreateLevelReward)
        TW_EVENT(OnShowHidePigBankMainBtn)
        TW_EVENT(OnPiggyBankTypeChange)
        TW_EVENT(OnCheckAbHotfix)
        TW_EVENT(OnChallengeBackStartGame)
        TW_EVENT(OnChallengeBackToMenu)
#undef TW_EVENT
    }
    // Reached by values that have no enumerator, such as 28 and 29, which the enum skips.
    return "";
}

}  // namespace tw
