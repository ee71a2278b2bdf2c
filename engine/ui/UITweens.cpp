/*
 * Builds tweens for UI components by handing Tweens::To a getter, a setter, an end value, a
 * duration and the component itself as target. The lambdas hold a plain pointer to the component
 * rather than owning it, so the target argument is what ties a tween's life to the component's.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

Tween UITweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration,
                      g);
}

Tween UITweens::ColorTo(Graphic& graphic, const Color& color, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, color,
                      duration, g);
}

Tween UITweens::AnchorPos(RectTransform& rect, const Vector2& to, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); },
                      [r](Vector2 v) { r->SetAnchoredPosition(v); }, to, duration, r);
}

Tween UITweens::AnchorPosX(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().x; },
                      [r](float v) {
                          // Y is read again at every step instead of being captured at the start,
                          // so a separate tween of y on the same rectangle isn't overwritten: with
                          // y now at 40, a step to x = 10 sets (10, 40).
                          r->SetAnchoredPosition({v, r->AnchoredPosition().y});
                      },
                      x, duration, r);
}

Tween UITweens::AnchorPosY(RectTransform& rect, float y, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().y; },
                      [r](float v) {
                          r->SetAnchoredPosition({r->AnchoredPosition().x, v});
                      },
                      y, duration, r);
}

Tween UITweens::FillAmount(UIImage& image, float to, float duration) {
    UIImage* i = &image;
    return Tweens::To([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, to,
                      duration, i);
}

}  // namespace engine
