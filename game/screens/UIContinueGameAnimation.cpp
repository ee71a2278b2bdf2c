/*
 * Disables the refuse button and hides its label whenever the panel is enabled, then brings both
 * back with timed tweens.
 */
#include "game/screens/UIContinueGameAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace tw {

void UIContinueGameAnimation::OnEnable() {
    engine::GameObject* refuse = gameObject().Find("RefuseLifeButton");
    if (!refuse) return;
    engine::Ref<engine::Button> button = refuse->GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->SetInteractable(false);
    if (auto* label = refuse->GetComponentInChildren<engine::Text>()) {
        engine::Tweens::Kill(label);
        label->SetAlpha(0);
        // Runs from 1.5 to 3.5 seconds, so the label is already partly visible when the button
        // unlocks at 2.
        engine::UITweens::Fade(*label, 1, 2).SetDelay(1.5f);
    }
    engine::Tweens::DelayedCall(2, [button] {
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
    }).SetTarget(refuse);
}

}  // namespace tw
