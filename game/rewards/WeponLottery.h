#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace tw {

class UIWeaponMenuButtonEvent;

// One reel of the weapon slot machine: speeds up, spins, and stops one after another with the
// drawn weapon in the middle; the third reel then plays the prize reveal and unlocks it. The
// draw itself was decided and paid before: the reels only show it.
class WeponLottery : public engine::Component {
  public:
    engine::AnimationCurve moveSpeedAC1, moveSpeedAC2, widthAC, lengthAC;
    std::vector<engine::Ref<engine::RectTransform>> images;  // lowest first
    float moveY = 0;
    int numTurns1 = 25, numTurns2 = 40, numTurns3 = 60;
    int turns1 = 24, turns2 = 39, turns3 = 59;
    int currentTurns = 0;
    int SVIndex = 1;
    engine::Ref<engine::GameObject> awardImage;
    float midPosition = 184;
    float awardDistance = 170;
    float maxTopPosition = -60;
    float moveMaxSpeed = 60;
    float moveTime = 0.5f;
    engine::Vector2 awardImagePosition;
    engine::Ref<engine::GameObject> turnPanel;
    engine::Ref<engine::GameObject> continueText;
    bool isExe = true;
    std::vector<engine::Ref<engine::UIImage>> indicatorLightArray;
    engine::Ref<engine::GameObject> effect;
    engine::Tween thirdTweener;
    engine::Ref<engine::GameObject> weaponGetEffect;
    engine::Ref<engine::GameObject> lockAwardEffect;
    engine::Ref<engine::GameObject> getWeaponImage;
    engine::Ref<engine::Text> skillDes;
    engine::Ref<engine::Text> WeaponName;
    engine::Ref<engine::GameObject> equipButton, goBackButton;
    float lightsFlashingTime = 0.15f;
    float currentTime = 0;
    int currentIndex = 1;
    bool isPlaye = false;
    bool isSpeedCut = true;
    engine::AnimationCurve turnAniCurve;
    engine::Tween weaponAniTwe;

    // Turn on which this reel brings in the drawn weapon, and turns before it may stop.
    int BringInTurn() const;
    int StopTurns() const;
    bool Stopped() const { return isPlaye; }

    void EquipBtnEvent();
    void CloseBtnEvent();

    // One physics step of the reel (public for tests that step it by hand).
    void ReelStep(int t, int n);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    void Close();
    void PlayStopEffect();
    void Finale();
    void RevealCard();
    void CompleteDraw();
    void SetLight(int frame);
    void ShowBlur();
    void SetPicture(engine::RectTransform* picture, int weapon);
    static int DrawnWeapon();
    static UIWeaponMenuButtonEvent* Buttons();
    int RandomWeapon() const;
    engine::GameObject* Panel() const;
    engine::Vector2 machinePosition_;
    engine::Vector2 reelScale_{1, 1};
};

}  // namespace tw
