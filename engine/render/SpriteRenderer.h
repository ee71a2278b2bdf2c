#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderable.h"

namespace engine {

class Sprite;

// How a sprite renderer fills its shape: native size, nine-slice or repeated tiles.
enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

// A sprite drawn in the world at its object's pose: centred, native size (100 px = 1 unit),
// or stretched/tiled over a draw size in sliced and tiled modes.
class SpriteRenderer : public Renderable {
  public:
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size;  // world units; used by the sliced and tiled modes

    // The sprite by name ("game/bottom"); empty = none.
    void SetSprite(std::string_view name);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    const std::string& SpriteName() const { return spriteName_; }
    // The current sprite (loaded on first ask); null when none is set.
    std::shared_ptr<engine::Sprite> GetSprite() const;
    std::shared_ptr<engine::Sprite> Sprite() const { return GetSprite(); }

    // Takes another renderer's sprite as it stands (a copy of a template).
    void CopySprite(const SpriteRenderer& from) {
        spriteName_ = from.spriteName_;
        sprite_ = from.sprite_;
    }

    // The drawn rectangle in local units.
    Rect LocalBounds() const;

    void Draw(RenderContext& ctx) override;
    // Reads the sprite when the renderer is shown (pooled objects are shown once while
    // loading) rather than in the first frame that draws it.
    void OnEnable() override;

  private:
    std::string spriteName_;
    mutable std::shared_ptr<engine::Sprite> sprite_;
};

}  // namespace engine
