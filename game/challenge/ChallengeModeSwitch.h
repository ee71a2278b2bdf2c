#pragma once

#include "game/play/GameModeSwitch.h"

namespace tw {

// The game-mode switch of the scene that holds the challenge screens: the challenge fade is
// their manager's overlay.
class ChallengeModeSwitch : public GameModeSwitch {
  protected:
    engine::Tween ChallengeFade() override;
};

}  // namespace tw
