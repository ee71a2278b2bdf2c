/*
 * Fades with the challenge screens' own tween when their manager is present, and otherwise with
 * the base fade.
 */
#include "game/challenge/ChallengeModeSwitch.h"

#include "game/challenge/ChallengeUIManager.h"

namespace tw {

engine::Tween ChallengeModeSwitch::ChallengeFade() {
    if (auto* ui = dynamic_cast<ChallengeUIManager*>(challengeUIManager.Get()))
        return ui->GetFadeTween();
    return GameModeSwitch::ChallengeFade();
}

}  // namespace tw
