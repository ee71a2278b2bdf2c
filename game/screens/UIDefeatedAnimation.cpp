/*
 * Replays the entrance each time the screen is enabled: the parts found by name shrink to zero,
 * then grow back after staggered delays.
 */
#include "game/screens/UIDefeatedAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/CommonAnimations.h"

namespace tw {

void UIDefeatedAnimation::OnEnable() {
    struct Part {
        const char* name;
        float delay;
    };
    // Each part takes 0.3 seconds after its delay, so the score plate is full size at 0.5 and the
    // last button at 1.0. A name with no matching child is skipped.
    static constexpr Part kParts[] = {{"ScoreBGImage", 0.2f},
                                      {"VideoAbveButton", 0.3f},
                                      {"TautologyButton", 0.5f},
                                      {"ShareButton", 0.6f},
                                      {"WeaponMenuButton", 0.7f}};
    for (const Part& p : kParts) {
        engine::GameObject* go = gameObject().Find(p.name);
        if (!go) continue;
        engine::Tweens::Kill(go->transform);
        go->transform.SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(*go, 1, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(p.delay);
    }
    // The bubbling starts once the button has popped in, so the two scalings do not fight.
    if (engine::GameObject* video = gameObject().Find("VideoAbveButton")) {
        engine::Ref<engine::GameObject> ref(video);
        // The 0.6 seconds are the button's 0.3 delay plus its 0.3 pop-in, so changing either means
        // changing this too.
        engine::Tweens::DelayedCall(0.6f, [ref] {
            // The defeat menu may have hidden this button in favour of the weapon button, and then
            // no bubbling starts.
            if (engine::GameObject* v = ref.Get(); v && v->ActiveInHierarchy())
                CommonAnimations::BubbleAnimation(v->transform);
        }).SetTarget(&gameObject());
    }
}

}  // namespace tw
