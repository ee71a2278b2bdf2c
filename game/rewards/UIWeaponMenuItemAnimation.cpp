/*
 * Whenever the component is enabled, shrinks every tile on every sheet to nothing and grows it
 * back after a delay set by its row and column.
 */
#include "game/rewards/UIWeaponMenuItemAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tw {

// Row plus column sets the wait, so tiles on one diagonal start together: tile 5 (row 1, column 1)
// waits 0.3 s, as does tile 2.
float UIWeaponMenuItemAnimation::Delay(int k) {
    return static_cast<float>(k / kColumns + k % kColumns) * 0.05f + 0.2f;
}

void UIWeaponMenuItemAnimation::OnEnable() {
    auto* rect = gameObject().GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = rect ? rect->content.Get() : nullptr;
    if (!content) return;
    engine::GameObject& sheets = content->gameObject();
    for (int s = 0; s < sheets.ChildCount(); ++s) {
        engine::GameObject* sheet = sheets.GetChild(s);
        for (int k = 0; k < sheet->ChildCount(); ++k) {
            engine::GameObject* tile = sheet->GetChild(k);
            // Stops a pop still running from an earlier show before the scale is reset.
            engine::Tweens::Kill(tile->transform);
            tile->transform.SetLocalScale({0, 0, 1});
            engine::Tweens::Scale(*tile, 1, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(Delay(k));
        }
    }
}

}  // namespace tw
