#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/challenge/ChallengeUIBase.h"

namespace tw {

class ChallengeUIHome;

// The weapon preparation: draws the hand when a new one is due, flies it in, offers the paid
// re-draw and starts the game with the weapons flying into the life icons.
class ChallengeWeaponPrepare : public ChallengeUIBase {
  public:
    engine::Ref<engine::GameObject> icon;

    // The slots' fly-in from icon.
    void FlyIn();
    void OnStartGame();
    void OnClickChangeWeapon();
    // Back to the home screen without starting.
    void OnClickBack();

    void OnEnable() override;

  private:
    ChallengeUIHome* Home() const;
    bool starting = false;
};

}  // namespace tw
