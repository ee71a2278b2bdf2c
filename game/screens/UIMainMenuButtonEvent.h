#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Text;
class UIImage;
class RectTransform;
}  // namespace engine

namespace tw {

// The main menu: a tap outside its buttons starts the next level; its buttons open the other
// screens; it shows the attention markers, the juice box and the free-spin countdown.
class UIMainMenuButtonEvent : public engine::Component {
  public:
    // The rating prompt waits for a player past this level who owns this weapon.
    static constexpr int kRateUsAfterLevel = 3;
    static constexpr int kRateUsWeapon = 5;

    engine::Ref<engine::Text> juiceTipNum;
    // The rating prompt's object (its component lives with the rewards).
    engine::Ref<engine::GameObject> rateUs;
    engine::Ref<engine::GameObject> WeaponDotObj;
    engine::Ref<engine::GameObject> AchiNewObj;
    engine::Ref<engine::Text> startText;
    engine::AnimationCurve breatingAc;
    engine::Ref<engine::GameObject> logoAnimation;
    engine::Vector2 vipHintOriginPos{0, -150};
    engine::Ref<engine::RectTransform> vipHintObj;
    engine::Ref<engine::UIImage> vipHintImage;
    engine::Ref<engine::Text> vipHintText;
    int firstOpenGame = 0;
    engine::Ref<engine::Text> freeLotteryCDText;
    engine::Ref<engine::GameObject> freeLotteryDotImage;
    engine::Ref<engine::GameObject> gear;
    int hour = 0, minute = 0, secound = 0;

    // Button handlers.
    void WeaponButtonClickEvent();
    void PresentButtonClickEvent();
    void AchievementButtonClickEvent();
    void SettingButtonClickEvent();
    void VipButtonEvent();
    void FreeLotteryButtonEvent();
    void OwnedVIPBtnEvent();

    void UpdateDialyLottery();
    void TimeRemaining();
    void ShowDialyTime(engine::Text& text, float time);
    bool CheckWeaponDot();
    // Shown again within a run, not answered yet, past level 3 and weapon 5 owned.
    bool IsRateUsDue() const;
    // Set by the weapon panel: whether its lottery can be played now. Unset, it cannot.
    static inline std::function<bool()> IsMeetLotteryConditionsery;
    void CheckDots();
    // "hh:mm:ss", each part at least two digits.
    static std::string FormatCountdown(int hours, int minutes, int seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void FindParts();
    void PlayClick() const;
    // The free-spin label: the countdown while waiting, the offer once the spin is free.
    void RefreshCountdownLabel();
    float labelClock_ = 0;
};

}  // namespace tw
