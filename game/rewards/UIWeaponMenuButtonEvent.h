#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/rewards/WEAPON_AD_TYPE.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace tw {

class UIWeaponMenu;

// Every button of the weapon menu: the paid and free draws with their rules, the coin and
// diamond videos, the ad-unlock of ad weapons, VIP and back.
class UIWeaponMenuButtonEvent : public engine::Component {
  public:
    static constexpr float kAdRewardDelay = 0.1f;
    static constexpr int kDiamondVideo = 5;
    static constexpr int kSinglesBeforeTriple = 3;

    engine::Ref<engine::Text> text;  // views label of the ad-unlock button
    int weaponId = 0;                // the weapon the last draw chose
    int firstLotteryId = 5;
    engine::Ref<UIWeaponMenu> wm;
    engine::Ref<engine::GameObject> FreeLotteryButton;
    engine::Ref<engine::GameObject> weaponLotteryObj;
    int lotteryCount = 0;
    engine::Ref<engine::RectTransform> NotSufficientFundsHintObj;
    engine::Ref<engine::UIImage> NotSufficientFundsHintImage;
    engine::Ref<engine::Text> NotSufficientFundsHintText;
    engine::Vector2 NotSufficientFundsHintOriginPos{0, -150};
    WEAPON_AD_TYPE ad_type = WEAPON_AD_TYPE::COIN;
    bool isThirdlyClose = true;
    engine::Ref<engine::GameObject> currentWeaponPanel;

    void GetWeapon250();
    void GetWeapon500();
    void GetWeapon100();
    void FreeLottery();
    void GainCoin();
    void GainDiamond();
    void ViedButtonEvent();
    void VIPBtn();
    void GobackButtonEvent();

    // Appends the id of every locked tile of the sheet, in tile order.
    static void IsLockList(engine::GameObject* panel, std::vector<int>& lockList);
    static bool AllowLockUnequalZero(engine::GameObject* panel, std::vector<int>& lockList);
    static bool AllowLockUnequalZero(engine::GameObject* panel);
    // Makes the draw buttons of the sheet's button panel pressable or not.
    void CloseButton(engine::GameObject* panel, bool isClose);
    // A weapon arrived (OnUnlockWeapon, or a draw completed): the new mark and unlocked look.
    void WeaponLock(int id);
    void RefreshVideoCount(int page);

    // A draw on sheet PanelId (child of the menu's content): price paid (negative, or 0 for a
    // free draw), counter raised, weapon chosen, the lottery panel shown. False when the
    // sheet has nothing locked.
    bool Lottery(int PanelId, int price, bool isCoin);

    // Called by the menu as it shows and hides, and once when it is built.
    void Bind();
    void OnMenuShown();
    void OnMenuHidden();

  private:
    void OnRewardAdFinish();
    void GrantAdReward();
    void GrantCurrencyVideo(bool coin);
    void GrantKnifeView();
    void ShowNotSufficientFundsHint();
    void PaidDraw(int catalogId, int panelId, const char* analytics);
    bool PlayAd(WEAPON_AD_TYPE type, const char* placement);
    engine::GameObject* BtnPanel(int page) const;
    bool awaitingReward_ = false;
};

}  // namespace tw
