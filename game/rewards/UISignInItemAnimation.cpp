/*
 * Replays the calendar's entrance on each enable, with delays counted from the number of child
 * blocks.
 */
#include "game/rewards/UISignInItemAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace tw {
namespace {

// The old tween is killed before the scale is zeroed, so a quick reopening does not leave two
// tweens driving one transform.
void PopIn(engine::GameObject& go, float delay) {
    engine::Tweens::Kill(go.transform);
    go.transform.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(go, 1, UISignInItemAnimation::kPopTime)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay);
}

}  // namespace

void UISignInItemAnimation::OnEnable() {
    engine::GameObject& blocks = gameObject();
    const int n = blocks.ChildCount();
    // With seven blocks the delays run from 0.2 to 0.56 seconds, and the tripling button follows
    // at 0.62.
    for (int k = 0; k < n; ++k)
        PopIn(*blocks.GetChild(k), kFirstDelay + kStep * static_cast<float>(k));
    engine::GameObject* parent = blocks.Parent();
    if (!parent) return;
    if (engine::GameObject* twice = parent->Find("DoubleRewardButton"))
        PopIn(*twice, kFirstDelay + kStep * static_cast<float>(n));
    if (engine::GameObject* caption = parent->Find("OKButton/Text"))
        if (auto* text = caption->GetComponent<engine::Text>()) {
            text->SetAlpha(0);
            engine::UITweens::Fade(*text, 1, 2).SetDelay(1.5f);
        }
}

}  // namespace tw
