#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace tw {

// The main menu's entry to the challenge: the period countdown once the mode is open, the
// locked hint before level 15, and the one-time tutorial hand.
class ChallengeMainButton : public engine::Component {
  public:
    static constexpr int kUnlockLevel = 15;

    engine::Ref<engine::Text> timer;
    engine::Ref<engine::RectTransform> NotSufficientFundsHintObj;
    engine::Ref<engine::UIImage> NotSufficientFundsHintImage;
    engine::Ref<engine::Text> NotSufficientFundsHintText;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> tutorialText;
    engine::Ref<engine::GameObject> tutorialPos;
    std::string btnSpriteNormal;
    std::string btnSpriteGray;
    engine::Vector2 NotSufficientFundsHintOriginPos{0, -150};
    engine::Ref<engine::UIImage> btnMain;
    float nextUpdate = 0;
    bool needUpdate = false;

    static bool IsOpen();
    void OnClickButton();

    void OnEnable() override;
    void Update() override;

  private:
    void ShowLockedHint();
};

}  // namespace tw
