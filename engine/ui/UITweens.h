#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class RectTransform;
class UIImage;

// Tweens of UI values (image and text alpha and colour, anchored positions, image fill); each
// targets its component, so Tweens::Kill(&graphic) stops it and it ends quietly with it.
class UITweens {
  public:
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween ColorTo(Graphic& graphic, const Color& color, float duration);
    static Tween AnchorPos(RectTransform& rect, const Vector2& to, float duration);
    static Tween AnchorPosX(RectTransform& rect, float x, float duration);
    static Tween AnchorPosY(RectTransform& rect, float y, float duration);
    static Tween FillAmount(UIImage& image, float to, float duration);
};

}  // namespace engine
