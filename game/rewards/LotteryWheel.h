#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/data/WeaponConfig.h"
#include "game/rewards/LotteryPrizeTable.h"

namespace tw {

// The prize wheel both wheels share: four segments, a first spin by four_weight, the won
// segment taken out and the rest spread into thirds, a second spin for a rewarded ad by
// three_weight, and a weapon prize that ends the visit. The daily and the juice wheel fill in
// what differs.
class LotteryWheel : public engine::Component {
  public:
    // The segment objects, in the order the currency troops fill them; the weapon troop
    // goes on the last.
    static constexpr const char* kSegments[] = {"BlueImage", "OrangeRImage", "OrangeLImage",
                                                "PinkImage"};
    static constexpr int kSegmentCount = 4;
    // Radial fill of a segment once the wheel holds three.
    static constexpr float kThirdFill = 0.3333f;

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> maskImage;
    engine::AnimationCurve weaponImageAniCurve;
    engine::AnimationCurve dialAniCurve;
    // Where a prize picture sits inside a segment turned into a third (local to the segment).
    engine::Vector2 thirdPrizePos{92, 160};
    float thirdPrizeAngle = -30;

    // Per-visit state.
    LotteryPrizeTable table;
    std::map<int, engine::Ref<engine::GameObject>> awardObjDic;
    int number = 0;
    int currentCount = 0;
    bool isCoin = false;
    bool isAwardWeapon = false;
    int awardNum = 0;
    std::optional<WeaponConfig> weaponConfig;
    int WeaponId = 0;
    engine::Ref<engine::GameObject> removeObj;
    engine::Tween Tweener;
    float OverAniDelay = 1;

    const int turnNum = LotteryPrizeTable::kTurnNum;
    const float turnTime = 4;
    const float delay1 = 0.9f;
    const float delay2 = 1.1f;
    const float tweenTime2 = 0.3f;

    void SpinButtonEvent();
    void ThreeSpinButtonEvent();
    void ColseButtonEvent();
    void EquipWeapon();
    void GoBackLottery();

    // The wheel's turn that puts the pointer on wheel angle: the pointer reads the segment
    // whose local angles [z, z + width] hold (pointer − wheel turn).
    static float PointerAngle(float wheelTurn);
    // The segment rotations of the three remaining segments that move them least.
    static std::vector<float> ThirdsFor(const std::vector<float>& current);

    void Awake() override;
    void OnDisable() override;

  protected:
    // What differs between the wheels.
    virtual std::vector<LotteryPrize> PrizeRows() const = 0;
    virtual int PrizeSheetIndex() const = 0;
    virtual const char* AgainPlacement() const = 0;
    virtual std::string CloseTarget() const = 0;
    virtual std::string FallbackTarget() const { return CloseTarget(); }
    virtual void CloseInterstitial() = 0;
    virtual bool FirstSpinAllowed() { return true; }
    virtual void OnSpinStarted() {}
    virtual void OnOfferShown() {}
    virtual void OnAdReward();
    virtual void OnLeave() {}
    // Turns the dividers into the three-segment layout.
    virtual void FireTurns() = 0;
    // A spin the wheel could pay was started (the daily wheel records its free spin).
    virtual void BeforeFirstSpin() {}

    engine::GameObject* Dial() const { return dial_.Get(); }
    engine::GameObject* DialImage1() const { return dialImage1_.Get(); }
    engine::GameObject* SpinButton() const { return spinButton_.Get(); }
    void SetShown(const char* path, bool on);
    // Opening steps both wheels run.
    void BuildVisit();
    void RestoreLayout();
    void ListenAds(bool on);
    void StartFirstSpin();
    bool Spinning() const { return Tweener.IsActive(); }
    static void ShowCurrency(bool on);
    static void Custom(const std::string& name);
    static void Button(const std::string& name);

  private:
    void ChooseWeapon();
    void LabelSegments();
    void EndOfSpin();
    void PayCurrency(engine::GameObject& segment);
    void Relayout();
    void OfferAgain();
    void SecondSpin();
    void ShowWeaponPrize();
    void CloseWheel(float delay);
    void SwitchAway();
    void OnRewardAdFinish();
    engine::GameObject* Prize(engine::GameObject& segment) const;
    engine::GameObject* Effect(const char* name);
    void PlaceEffect(engine::GameObject& effect, engine::GameObject& on, engine::GameObject& under);

    engine::Ref<engine::GameObject> dial_;
    engine::Ref<engine::GameObject> dialImage1_;
    engine::Ref<engine::GameObject> dialImage2_;
    engine::Ref<engine::GameObject> spinButton_;
    engine::Ref<engine::GameObject> spinButtonThree_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::GameObject> weaponPrize_;
    std::map<std::string, engine::Ref<engine::GameObject>> effects_;
    bool listening_ = false;
    bool leaving_ = false;
};

}  // namespace tw
