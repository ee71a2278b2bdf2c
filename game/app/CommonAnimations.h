#pragma once

#include <map>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace tw {

// Looping attention animations on UI elements; an element carries at most one at a time, and
// it holds while the element is hidden.
class CommonAnimations {
  public:
    // Keyed by the element's object; the handle says whether its target is still alive.
    static inline std::map<const engine::GameObject*, engine::Sequence> sequences;

    static void BubbleAnimation(engine::Transform& transform);
    static void UpAndDownAnimation(engine::Transform& transform);
    static void CancelAnimation(engine::Transform& transform);
    // Whether the element carries a live animation of these.
    static bool IsAnimating(const engine::Transform& transform);
};

}  // namespace tw
