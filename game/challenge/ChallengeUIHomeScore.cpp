/*
 * Counts the last score up from zero on the home screen, advancing by frame time.
 */
#include "game/challenge/ChallengeUIHomeScore.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace tw {

// Reaching duration returns the exact target, which also avoids dividing by zero. For target 150,
// 0.5 of 2 seconds gives 37.5, shown as 37.
int ChallengeUIHomeScore::Shown(int target, float elapsed, float duration) {
    if (elapsed >= duration) return target;
    return static_cast<int>(std::floor(static_cast<float>(target) * elapsed / duration));
}

void ChallengeUIHomeScore::OnEnable() {
    textChangeTimer = 0;
}

void ChallengeUIHomeScore::Update() {
    engine::Text* t = scoreText.Get();
    if (!t || targetScore == 0 || textChangeTimer > textChangeTime) return;
    textChangeTimer += static_cast<float>(engine::Runtime::Current().DeltaTime());
    t->text = std::to_string(Shown(targetScore, textChangeTimer, textChangeTime));
}

}  // namespace tw
