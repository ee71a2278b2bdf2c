/*
 * Supplies what UI graphics share: the final draw colour, a rectangle and a point test against it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * groupAlpha};
}

RectTransform& Graphic::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

bool Graphic::Hit(const Vector3& world) const {
    return rectTransform().ContainsWorldPoint(world);
}

void Graphic::Awake() {
    // Called for its side effect: an object without a RectTransform gets one here.
    rectTransform();
}

}  // namespace engine
