#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A UI picture: a sprite by name (none draws a plain colour rectangle) tinted by colour,
// drawn simple, nine-sliced, tiled or filled (horizontally, vertically or radially by a
// fill amount, for bars and countdown dials). Registered for data as "Image".
class UIImage : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: horizontal Left/Right = 0/1; vertical Bottom/Top = 0/1; radial 360
    // Bottom/Right/Top/Left = 0..3; radial 180 the same edges; radial 90 the corners
    // BottomLeft/TopLeft/TopRight/BottomRight = 0..3.

    std::string sprite;  // name under "Sprite/", e.g. "game/bottom"; empty = no sprite
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  // sliced and tiled: sprite pixels per reference unit

    // Sets the sprite from a loaded one (its name is kept in sprite).
    void SetSprite(std::shared_ptr<Sprite> s);
    // The sprite for the current name, loaded on first use; null when there is no name.
    const Sprite* SpriteAsset() const;
    // Sizes the rectangle to the sprite's native size (anchors collapse to the lower one).
    void SetNativeSize();

    // The shape of a filled image inside rect: either one quad (rect + UV) or triangles.
    struct FillShape {
        bool empty = false;
        bool isQuad = true;
        Rect rect;
        UVRect uv;
        std::vector<SpriteVertex> vertices;
        std::vector<int> indices;
    };
    static FillShape ComputeFill(const Rect& rect, FillMethod method, int origin, float amount,
                                 bool clockwise);
    // The drawn rectangle of a simple image, narrowed to the sprite's aspect when asked.
    static Rect FitAspect(const Rect& rect, const Vector2& pivot, float spriteAspect);

    void DrawUI(RenderContext& ctx, const UIDrawState& state) override;

  private:
    mutable std::shared_ptr<Sprite> cached_;
    mutable std::string cachedName_;
};

}  // namespace engine
