/*
 * Shrinks the visible rows of a list to nothing and scales them back up one after another whenever
 * the component is enabled.
 */
#include "game/rewards/UIAchievementScrollViewItemAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace tw {

void UIAchievementScrollViewItemAnimation::OnEnable() {
    engine::GameObject* content = gameObject().Find("Viewport/Content");
    if (!content) return;
    int k = 0;
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::GameObject* row = content->GetChild(i);
        if (!row->ActiveSelf()) continue;
        // Ends a tween left from an earlier showing before the scale is reset.
        engine::Tweens::Kill(row->transform);
        row->transform.SetLocalScale({0, 0, 0});
        // Hidden rows take no turn: the visible ones start after 0.2, 0.26, 0.32 seconds and so
        // on.
        engine::Tweens::Scale(*row, 1, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(0.2f + 0.06f * static_cast<float>(k++));
    }
}

}  // namespace tw
