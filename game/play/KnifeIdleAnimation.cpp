/*
 * Loops a knife up and down by restarting a short tween sequence from its own last callback;
 * Knife::KillSequence stops it through the stored sequence.
 */
#include "game/play/KnifeIdleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/play/Knife.h"

namespace tw {

void KnifeIdleAnimation::PlayIdleAnimation(Knife& knife, float delay) {
    if (!knife.gameObject().ActiveInHierarchy() || !knife.idleAnimation) return;
    PlayNormalAnimation(knife, delay);
}

void KnifeIdleAnimation::PlayNormalAnimation(Knife& knife, float delay) {
    engine::GameObject& go = knife.gameObject();
    engine::Ref<Knife> self(knife);
    // Taking the height from startPos, not the current position, stops drift: -5 rises to -4.7 and
    // returns to -5.
    float y = knife.startPos.y;
    knife.sequence =
        engine::Tweens::NewSequence()
            .AppendInterval(delay)
            .Append(engine::Tweens::MoveY(go, y + 0.3f, 0.4f).SetEase(engine::Ease::OutSine))
            .Append(engine::Tweens::MoveY(go, y, 0.6f).SetEase(engine::Ease::OutSine))
            .AppendCallback([self] {
                // Going back through PlayIdleAnimation repeats its checks, so the loop ends once
                // the knife is inactive.
                if (Knife* k = self.Get()) PlayIdleAnimation(*k, 0);
            })
            .SetTarget(&go);
}

}  // namespace tw
