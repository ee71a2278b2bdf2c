#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/play/ScreenFade.h"

namespace engine {
class UIImage;
}

namespace tw {

class ChallengeUIContinue;
class ChallengeUIGame;
class ChallengeUIHome;
class ChallengeUIPrize;
class ChallengeUIResult;
class ChallengeWeaponPrepare;
class UIGoldPanel;

// Switches the challenge screens behind their own fade and applies the end-of-game rule:
// the last-chance offer once per game for a good run, otherwise the result and the ranking.
class ChallengeUIManager : public engine::Component, public ScreenFade {
  public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kLastChanceShare = 0.7f;

    engine::Ref<ChallengeUIGame> uiGame;
    engine::Ref<ChallengeUIHome> uiHome;
    engine::Ref<ChallengeUIContinue> uiContinue;
    engine::Ref<ChallengeUIResult> uiResult;
    engine::Ref<ChallengeWeaponPrepare> uiWeapon;
    engine::Ref<ChallengeUIPrize> uiPrize;
    engine::Ref<UIGoldPanel> goldPanel;
    engine::Ref<engine::UIImage> fadeImage;
    engine::Ref<engine::GameObject> eventSystem;
    engine::Ref<ChallengeToptenManager> toptenManager;
    engine::Tween fadeTween;
    bool isContinueShowed = false;

    // Hides from and shows to (each when present) behind the fade, input off meanwhile.
    void PanelSwitch(engine::GameObject* from, engine::GameObject* to);
    // The rule on a failed game: whether the last chance is offered for this score.
    static bool OffersLastChance(bool alreadyShown, int score, int best);
    void OnGameFinish();
    void ShowResult(const ChallengeToptenManager::PeriodResult& result);
    // The team label of the home screen: "???" while the list pretends to load.
    void ShowTeam(bool loaded);
    void ShowGold(bool shown);
    // The overlay fade, built on first use (the mode switch asks before the screens ran).
    engine::Tween& GetFadeTween();
    engine::Tween ScreenFadeTween() override { return GetFadeTween(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnChallengeBackStartGame();
    void OnGameFailed();
    void OnGameContinue();
    void OnGameGiveUp();
    void BuildFadeTween();
    int Score() const;
};

}  // namespace tw
