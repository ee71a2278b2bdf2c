#pragma once

#include "engine/core/Ref.h"
#include "game/challenge/ChallengeUIBase.h"

namespace engine {
class Text;
}

namespace tw {

// The last game's score on the home screen, counting up over two seconds when it shows.
class ChallengeUIHomeScore : public ChallengeUIBase {
  public:
    engine::Ref<engine::Text> scoreText;
    float textChangeTime = 2;
    float textChangeTimer = 0;
    int targetScore = 0;

    // What the label shows after elapsed seconds of counting.
    static int Shown(int target, float elapsed, float duration);

    void OnEnable() override;
    void Update() override;
};

}  // namespace tw
