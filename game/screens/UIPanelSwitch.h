#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RaycastResult.h"
#include "game/play/ScreenFade.h"
#include "game/screens/AchievementBoard.h"
#include "game/screens/UIAnEnum.h"

namespace engine {
class UIImage;
class RectTransform;
}  // namespace engine

namespace tw {

class TimeIntercept;
class UIMainMenuButtonEvent;
class UIWeaponMenu;
class UIWeaponMenuButtonEvent;

// Owns the normal mode's panels: shows one and hides another (at once or through a fade),
// remembers who opened whom for "back", fits the layout to the screen once, enlarges touched
// buttons and holds the values several screens share.
class UIPanelSwitch : public engine::Component, public ScreenFade {
  public:
    static constexpr float kTallRatio = 1.7777778f;
    static constexpr float k4By3Ratio = 1.3333334f;
    static constexpr float kTallInset = 44;

    engine::Ref<engine::UIImage> fadeImage;
    static inline engine::Ref<UIPanelSwitch> instan;
    engine::Ref<engine::GameObject> levelSettingObj;
    engine::Ref<engine::GameObject> goldObj;
    engine::Ref<engine::GameObject> BackGround1;
    engine::Ref<engine::GameObject> BackGround2;
    float switchTime = 0.3f;
    engine::Ref<UIWeaponMenuButtonEvent> wbe;
    engine::Ref<UIWeaponMenu> wm;
    int currentEquipWeapon = 1;
    bool isTryOutWeapon = false;
    bool isVip = false;
    // The achievement panel's component (an AchievementBoard); none in scenes without it.
    engine::Ref<engine::Component> amb;
    engine::Ref<TimeIntercept> TI;
    bool isFirstOpenSinginMenu = true;
    engine::Ref<engine::GameObject> eventSystem;
    std::map<std::string, engine::Ref<engine::GameObject>> menuPanel;
    engine::Tween fadeTw;
    // The mode switch covers the normal screens with the panel fade.
    engine::Tween ScreenFadeTween() override { return fadeTw; }
    // The screen that handed over to the new-achievement notice; empty when none.
    std::string preSwitchMenuName;
    engine::Ref<engine::RectTransform> panelRoot;
    bool isFreeContinue = true;
    engine::Ref<UIMainMenuButtonEvent> Mbe;
    float DailyFreeLotteryCD = 0;
    int coinCountGoldLevel = 0;
    std::vector<engine::RaycastResult> resu;
    std::vector<engine::Ref<engine::GameObject>> vipBefore;
    std::vector<engine::Ref<engine::GameObject>> vipLater;
    std::map<std::string, std::string> nextMenuDic;
    engine::Ref<engine::GameObject> item;
    bool isBackPlay = false;

    // A switch to a panel without a screen (missing, or an empty stand-in) is refused and
    // logged: nothing changes and the result is false.
    bool PanelSwitch(const std::string& currentPanelName, const std::string& targetPanelName,
                     UIAnEnum UIAn);
    // An empty target means "the panel that opened the current one".
    bool OpenMenu(const std::string& currentPanelName, const std::string& targetPanelName);
    bool OpenNextMenu(const std::string& currentPanelName, const std::string& targetPanelName);
    void VipBtnSwitch();

    // The achievement panel, or null.
    AchievementBoard* Achievements() const;
    // The live panel of that name, or null.
    engine::GameObject* Panel(const std::string& name) const;
    // The panel exists and has something to show.
    bool HasScreen(const std::string& name) const;

    // Screen-shape rules, by height / width.
    static bool IsTallScreen(float ratio) { return ratio > kTallRatio; }
    static bool Is4By3Screen(float ratio);
    // Fits the layout to a screen of that shape (start-up runs it once for the real screen).
    void ApplyScreenLayout(float ratio);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void RegisterPanels();
    void BuildFadeTween();
    void SetPanelActive(const std::string& name, bool active);
    bool Refuse(const char* operation, const std::string& current, const std::string& target) const;
    void ButtonFeedback();
    void ShrinkItem();
    bool layoutApplied_ = false;
    // menuPanel by hash, for Panel: the bots and screens ask for panels by name every frame.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> panelIndex_;
};

}  // namespace tw
