#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/FakeInt.h"

namespace engine {
class Button;
class Text;
class UIImage;
class Random;
}  // namespace engine

namespace tw {

class ChallengeUIManager;

// The last-chance offer: one more life with a bonus skilled weapon for a rewarded video.
class ChallengeUIContinue : public engine::Component {
  public:
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Text> btnCancelText;
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::UIImage> weapon;
    FakeInt weaponID;
    engine::Ref<ChallengeUIManager> uiManager;

    // A skilled weapon not in the hand, from 2 to maxId; the hand's last weapon when none is
    // found.
    static int ChooseWeapon(const std::vector<int>& hand, int maxId, engine::Random& random);

    void OnClickContinue();
    void OnClickCancel();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnRewardAdFinish();
    bool animated = false;
    bool awaitingReward = false;
};

}  // namespace tw
