/*
 * Plays the entrance of the coin account each time it is enabled. Parts are found by name under
 * the root, set to zero scale and grown with staggered delays, and a missing part is simply
 * skipped. The decline button is locked at the start and released by the end of its label's fade,
 * while the sparkle and the ad button begin their own animations once they have grown.
 */
#include "game/screens/UIGoldAccountsAnimation.h"

#include "engine/anim/FlipBook.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/app/CommonAnimations.h"

namespace tw {

void UIGoldAccountsAnimation::OnEnable() {
    using engine::Tweens;
    engine::GameObject& root = gameObject();
    engine::GameObject* effect = root.Find("EffectImage");
    if (effect)
        if (auto* book = effect->GetComponent<engine::FlipBook>()) book->Stop();
    engine::GameObject* thanks = root.Find("NoThankButton");
    engine::Ref<engine::Button> thanksButton =
        thanks ? thanks->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = thanksButton.Get()) b->SetInteractable(false);
    struct Part {
        const char* name;
        float delay;
    };
    // Delays count from the moment of enabling and each growth takes 0.3 s, so the trophy starts
    // first at 0.2 s and TripleButton is full size at 0.9 s.
    static constexpr Part kParts[] = {{"EffectImage", 0.3f},
                                      {"TrophyImage", 0.2f},
                                      {"Gold", 0.3f},
                                      {"TitleText", 0.4f},
                                      {"TripleButton", 0.6f}};
    for (const Part& p : kParts) {
        engine::GameObject* go = root.Find(p.name);
        if (!go) continue;
        Tweens::Kill(go->transform);
        go->transform.SetLocalScale({0, 0, 0});
        auto grow = Tweens::Scale(*go, 1, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(p.delay);
        if (go == effect) {
            engine::Ref<engine::GameObject> ref(go);
            // The flip book was stopped above and plays only once its image has finished growing,
            // 0.6 s after enabling.
            grow.OnComplete([ref] {
                if (engine::GameObject* e = ref.Get())
                    if (auto* book = e->GetComponent<engine::FlipBook>()) book->Play();
            });
        }
    }
    if (thanks) {
        Tweens::Kill(thanks->transform);
        Tweens::Scale(*thanks, 1, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.7f);
        if (auto* label = thanks->GetComponentInChildren<engine::Text>()) {
            // A fade left from an earlier showing would compete with the new one and could unlock
            // the button too soon.
            Tweens::Kill(label);
            label->SetAlpha(0);
            // One second of delay and one of fading keep the button locked for two seconds.
            // Without a label there is no fade to wait for, so the branch below unlocks it at
            // once.
            engine::UITweens::Fade(*label, 1, 1).SetDelay(1).OnComplete([thanksButton] {
                if (engine::Button* b = thanksButton.Get()) b->SetInteractable(true);
            });
        } else if (engine::Button* b = thanksButton.Get()) {
            b->SetInteractable(true);
        }
    }
    if (engine::GameObject* triple = root.Find("TripleButton")) {
        engine::Ref<engine::GameObject> ref(triple);
        // 0.9 s is when the button's growth ends (0.6 + 0.3), so the bubble animation does not
        // fight over its scale. By then the button may have been hidden or destroyed, hence the
        // check.
        Tweens::DelayedCall(0.9f, [ref] {
            if (engine::GameObject* t = ref.Get(); t && t->ActiveInHierarchy())
                CommonAnimations::BubbleAnimation(t->transform);
        }).SetTarget(&root);
    }
}

}  // namespace tw
