/*
 * Runs endless attention tweens on UI objects, a scale pulse or a slow bob, and keeps the running
 * sequence in a map keyed by the object. Both starters call CancelAnimation first, so a new
 * animation replaces the old one instead of fighting it.
 */
#include "game/app/CommonAnimations.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace tw {

using engine::Ease;
using engine::Tweens;

void CommonAnimations::BubbleAnimation(engine::Transform& transform) {
    CancelAnimation(transform);
    engine::GameObject& go = transform.gameObject();
    auto seq = Tweens::NewSequence()
                   .Append(Tweens::Scale(go, 1.15f, 0.2f).SetEase(Ease::InQuad))
                   .Append(Tweens::Scale(go, 1.f, 0.2f).SetEase(Ease::OutQuad))
                   .SetLoops(-1)
                   .SetTarget(&go)
                   .SetLink(go);
    sequences[&go] = seq;
}

void CommonAnimations::UpAndDownAnimation(engine::Transform& transform) {
    CancelAnimation(transform);
    engine::GameObject& go = transform.gameObject();
    auto* rect = go.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Both moves have absolute targets, so a loop ends where it began: from y = 10 it rises to 60
    // and returns to 10, 1.5 seconds each way.
    engine::Vector2 p = rect->AnchoredPosition();
    auto moveTo = [rect](engine::Vector2 to) {
        return Tweens::To([rect] { return rect->AnchoredPosition(); },
                          [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); }, to, 1.5f,
                          rect)
            .SetEase(Ease::OutSine);
    };
    auto seq = Tweens::NewSequence()
                   .Append(moveTo(p + engine::Vector2(0, 50)))
                   .Append(moveTo(p))
                   .SetLoops(-1)
                   .SetTarget(&go)
                   .SetLink(go);
    sequences[&go] = seq;
}

bool CommonAnimations::IsAnimating(const engine::Transform& transform) {
    auto it = sequences.find(&transform.gameObject());
    return it != sequences.end() && it->second.IsActive();
}

void CommonAnimations::CancelAnimation(engine::Transform& transform) {
    engine::GameObject& go = transform.gameObject();
    Tweens::Kill(&go);
    // The bob's moves carry the rect as their target, not the object, so killing by object alone
    // would miss them.
    if (auto* rect = go.GetComponent<engine::RectTransform>()) Tweens::Kill(rect);
    auto it = sequences.find(&go);
    if (it != sequences.end()) {
        it->second.Kill();
        sequences.erase(it);
    }
    // A pulse can be stopped anywhere up to scale 1.15.
    transform.SetLocalScale({1, 1, 1});
}

}  // namespace tw
