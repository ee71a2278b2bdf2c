#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tw {

class UISucceedMenu;

// The try-out offer between levels: one locked weapon, lent for the next levels in return for
// a rewarded ad; the player's own weapon comes back at the defeat screen, on quitting a level
// or when the game closes.
class UITryWeaponMenuButtonEvent : public engine::Component {
  public:
    static constexpr float kNoThanksDelay = 1.5f;

    engine::Ref<UISucceedMenu> usm;
    engine::Ref<engine::GameObject> showWeaponImage;
    engine::Ref<engine::GameObject> noThankButton;

    void TryWeaponEvent();
    void GoBackGameMenu();
    // The weapon on offer (the win screen's choice); 0 when none.
    int OfferedWeapon() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnRewardAdFinish();
    void LendWeapon();
    bool awaitingReward_ = false;
};

}  // namespace tw
