#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Text;
class OpenCloseAnimation;
}  // namespace engine

namespace tw {

// The success screen: slides in with the level just completed, drops the new juice into the
// four-slot juice box, and leads on to the juice wheel (box full) or the next level.
class UISucceedMenu : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> imageList;
    std::vector<engine::Ref<engine::OpenCloseAnimation>> juiceEts;
    engine::Ref<engine::Text> levelText;
    // What the level paid, coins and diamonds (the diamonds of the last wave may land after
    // the screen has come in, so the figures follow the purse while it shows).
    engine::Ref<engine::Text> rewardCoinsText;
    engine::Ref<engine::Text> rewardDiamondsText;
    engine::Ref<engine::GameObject> nextButton;
    std::vector<engine::Ref<engine::OpenCloseAnimation>> ets;
    bool isJuiceCount = false;
    engine::Ref<engine::GameObject> BgImageEffect;
    bool isSwitchNewAchiMenu = false;
    engine::Ref<engine::GameObject> PanelImage;
    engine::Ref<engine::GameObject> AchimentImage;
    engine::AnimationCurve SucceedAC;
    int currentNum = 0;
    int IntervalNum = 2;
    int randomIndex = 0;
    std::vector<int> lockList;
    bool isSwitchTryweaponMenu = false;

    // Whether the game just played reached new achievement tiers (false without the panel).
    static bool NewAchievementThisGame();

    void NextButtonEvent();
    void EndPlayAni();
    void SwitchTryWeaponMenu();
    void ShowJuice(int num);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine WaitThenSwitch(bool full);
    engine::Routine WaitForOpen();
    void SetNextPressable(bool on);
    void ShowSlotJuice(int slot, int juiceId);
    void SlideIn();
};

}  // namespace tw
