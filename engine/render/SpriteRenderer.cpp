#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) {
    if (name == spriteName_ && (sprite_ || name.empty())) return;
    spriteName_ = std::string(name);
    sprite_.reset();
}

void SpriteRenderer::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    spriteName_ = sprite ? sprite->name() : std::string();
    sprite_ = std::move(sprite);
}

std::shared_ptr<engine::Sprite> SpriteRenderer::GetSprite() const {
    if (!sprite_ && !spriteName_.empty() && Runtime::HasCurrent())
        sprite_ = SpriteCache::Load(spriteName_);
    return sprite_;
}

void SpriteRenderer::OnEnable() {
    // Read ahead of the frames that draw it; a run that draws only captured frames reads it
    // when it is first asked for.
    auto* render = Runtime::Current().FindModule<RenderSystem>();
    if (!render || !render->DrawsOnDemand()) GetSprite();
}

Rect SpriteRenderer::LocalBounds() const {
    auto s = GetSprite();
    if (drawMode != SpriteDrawMode::Simple) return Rect::Centered(size.x, size.y);
    if (!s) return {};
    return Rect::Centered(s->WorldWidth(), s->WorldHeight());
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    auto s = GetSprite();
    if (!s || s->IsMissing()) return;
    Rect r = LocalBounds();
    if (r.width <= 0 || r.height <= 0) return;
    // The shape is centred, so a flip is a mirror of the local axes.
    Affine world = transform().World();
    for (int row = 0; row < 3; ++row) {
        if (flipX) world.m[row][0] = -world.m[row][0];
        if (flipY) world.m[row][1] = -world.m[row][1];
    }
    switch (drawMode) {
        case SpriteDrawMode::Sliced:
            ctx.DrawSpriteSliced(*s, world, r, color, 1 / Sprite::kPixelsPerUnit);
            break;
        case SpriteDrawMode::Tiled:
            ctx.DrawSpriteTiled(*s, world, r, color, 1 / Sprite::kPixelsPerUnit);
            break;
        default:
            ctx.DrawSprite(*s, world, r, color);
            break;
    }
}

}  // namespace engine
