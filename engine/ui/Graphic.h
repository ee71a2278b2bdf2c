#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderable.h"
#include "engine/ui/UIDrawState.h"

namespace engine {

class RectTransform;

// Base of everything the UI draws inside a rectangle: colour, alpha and whether the pointer
// hits it. Drawn by the UI pass in hierarchy order.
class Graphic : public Renderable {
  public:
    Graphic() { layer = RenderLayer::UI; }

    Color color = Color::White();
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    // The tint a selectable puts on its target (pressed, disabled), kept apart from color so
    // that fades and scene colours survive the press.
    void SetStateTint(const Color& tint) { stateTint_ = tint; }
    const Color& StateTint() const { return stateTint_; }
    // color × state tint × the alpha of the enclosing groups.
    Color DrawColor(float groupAlpha = 1) const;

    RectTransform& rectTransform() const;
    // Whether a world point hits this graphic (its rectangle by default).
    virtual bool Hit(const Vector3& world) const;

    void Draw(RenderContext& ctx) override { DrawUI(ctx, UIDrawState{}); }
    virtual void DrawUI(RenderContext& ctx, const UIDrawState& state) = 0;

    void Awake() override;

  private:
    Color stateTint_ = Color::White();
};

}  // namespace engine
