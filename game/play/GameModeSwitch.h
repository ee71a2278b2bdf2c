#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/play/GAME_MODE.h"

namespace tw {

// Switches between the normal and the challenge mode behind a fade, showing each mode's own
// scene objects.
class GameModeSwitch : public engine::Component {
  public:
    static constexpr float kSwitchDelay = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> gameObjs;
    std::vector<engine::Ref<engine::GameObject>> challengeObjs;
    engine::Ref<engine::Component> challengeUIManager;
    // The normal screens' owner; its ScreenFade covers them.
    engine::Ref<engine::GameObject> panelSwitch;
    engine::Tween tweenGame;
    engine::Tween tweenChallenge;
    GAME_MODE nowMode = GAME_MODE::NORMAL;

    GAME_MODE GetNowMode() const { return nowMode; }
    void ChangeMode(GAME_MODE mode);

    void Awake() override;

  protected:
    // The fades of the two screen sets, taken from their owners at every switch; the
    // challenge screens' manager supplies its own with the challenge mode.
    virtual engine::Tween GameFade();
    virtual engine::Tween ChallengeFade();
    void ShowObjects(bool normal);
};

}  // namespace tw
