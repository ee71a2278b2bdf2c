#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace tw {

// The defeat screen: score and best score, retry and home, share, the weapon panel and one
// rewarded-ad bonus (coins, or a weapon try-out).
class UIDefeatedMenuButtonEvent : public engine::Component {
  public:
    engine::Ref<engine::Text> currentScore;
    engine::Ref<engine::Text> bestScore;
    // The failed level's number on the score card.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> defaultAward;
    engine::Ref<engine::GameObject> weaponTryOut;
    std::vector<int> lockList;
    int randomIndex = 0;
    engine::Ref<engine::Button> videoBtn;
    engine::Ref<engine::GameObject> newBestImage;
    bool isTryWeapon = false;
    engine::Ref<engine::GameObject> weaponMenuButtonDot;
    engine::Ref<engine::GameObject> weaponMenuNewImage;
    engine::Ref<engine::Text> btnVideoCountText;
    engine::Ref<engine::GameObject> btnWeapon;
    engine::AnimationCurve qx;

    void ReplaysButtonEvent();
    void GoBackBtnEvent();
    void GoBackMainMenu();
    void GoBackGameMenu();
    void VideoButtonEvent();
    void WeaponMenuSwitch();
    void ShareBtnEvent();
    void TryWeapon();
    void ShowLotteryHint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnRewardAdFinish();
    void GrantReward();
    bool HasNewWeapons() const;
    static bool LotteryReady();
    bool awaitingReward_ = false;

  public:
    // Set by the weapon panel: whether its lottery can be played now. Unset, it cannot.
    static inline std::function<bool()> IsMeetLotteryConditionsery;
};

}  // namespace tw
