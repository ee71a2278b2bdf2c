#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;

// Tweens of a sprite renderer's colour; each targets the renderer.
class SpriteTweens {
  public:
    static Tween Fade(SpriteRenderer& renderer, float alpha, float duration);
    static Tween ColorTo(SpriteRenderer& renderer, const Color& color, float duration);
};

}  // namespace engine
