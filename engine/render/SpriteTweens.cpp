/*
 * Builds colour tweens whose callbacks work through a plain pointer to the renderer, which must
 * therefore be alive whenever they run.
 */
#include "engine/render/SpriteTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Only alpha is written, so red, green and blue can change meanwhile.
Tween SpriteTweens::Fade(SpriteRenderer& renderer, float alpha, float duration) {
    SpriteRenderer* r = &renderer;
    return Tweens::To([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration,
                      r);
}

Tween SpriteTweens::ColorTo(SpriteRenderer& renderer, const Color& color, float duration) {
    SpriteRenderer* r = &renderer;
    return Tweens::To([r] { return r->color; }, [r](Color c) { r->color = c; }, color, duration, r);
}

}  // namespace engine
