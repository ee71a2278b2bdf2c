#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteCache.h"

namespace engine {

struct Sprite::Cached {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<char> life;
    const RenderDevice* device = nullptr;
    float scale = 0;    // raster scale of the texture
    float density = 0;  // screen pixels per reference pixel when it was made

    ~Cached() {
        if (texture && !life.expired()) SDL_DestroyTexture(texture);
    }
};

Sprite::Sprite(std::string name, std::string file, int width, int height)
    : name_(std::move(name)), file_(std::move(file)), width_(width), height_(height) {}

Sprite::~Sprite() = default;

float Sprite::TextureScale() const {
    return cached_ && cached_->texture ? cached_->scale : 0.f;
}

std::shared_ptr<Sprite> Sprite::Missing(std::string name) {
    return std::make_shared<Sprite>(std::move(name), "", 0, 0);
}

SDL_Texture* Sprite::Texture(RenderDevice& device, float density, float shownScale) {
    if (IsMissing() || failed_) return nullptr;
    // PNGs are bitmaps: one texture at their own size, scaled when drawn.
    bool vector = file_.size() > 4 && file_.compare(file_.size() - 4, 4, ".svg") == 0;
    bool sameScreen = cached_ && cached_->texture && cached_->device == &device &&
                      !cached_->life.expired() &&
                      std::fabs(cached_->density - density) <= 0.1f * cached_->density;
    float scale = 1.f;
    if (vector) {
        // Grow in steps of √2 up to 4× the density (pop-ups, stretched images), never shrink
        // on the same screen: one sprite shown at two sizes must not flip between textures.
        float want = std::clamp(std::max(shownScale, density), density * 0.25f, density * 4.f);
        float stepped =
            density *
            std::pow(std::sqrt(2.f),
                     std::ceil(std::log(want / density) / std::log(std::sqrt(2.f)) - 1e-3f));
        if (sameScreen && cached_->scale >= want * 0.95f) return cached_->texture;
        scale = sameScreen ? std::max(stepped, cached_->scale) : stepped;
        float biggest = static_cast<float>(std::max(width_, height_)) * scale;
        if (biggest > kMaxTexture) scale *= kMaxTexture / biggest;
        if (sameScreen && cached_->scale >= scale * 0.95f) return cached_->texture;
    } else if (sameScreen) {
        return cached_->texture;
    }
    SDL_Surface* surface = SpriteCache::RasterizeFile(
        file_, std::max(1, static_cast<int>(std::lround(width_ * scale))),
        std::max(1, static_cast<int>(std::lround(height_ * scale))));
    if (!surface) {
        failed_ = true;
        Log::Write("Sprite ", name_, ": cannot read ", file_);
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(device.Native(), surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        failed_ = true;
        Log::Write("Sprite ", name_, ": no texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    cached_ = std::make_unique<Cached>();
    cached_->texture = tex;
    cached_->life = device.Life();
    cached_->device = &device;
    cached_->scale = scale;
    cached_->density = density;
    return tex;
}

}  // namespace engine
