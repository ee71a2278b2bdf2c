#include "engine/render/Sprite.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteCache.h"

namespace engine {

struct Sprite::Cached {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<char> life;
    const RenderDevice* device = nullptr;
    float scale = 0;

    ~Cached() {
        if (texture && !life.expired()) SDL_DestroyTexture(texture);
    }
};

Sprite::Sprite(std::string name, std::string file, int width, int height)
    : name_(std::move(name)), file_(std::move(file)), width_(width), height_(height) {}

Sprite::~Sprite() = default;

std::shared_ptr<Sprite> Sprite::Missing(std::string name) {
    return std::make_shared<Sprite>(std::move(name), "", 0, 0);
}

SDL_Texture* Sprite::Texture(RenderDevice& device, float rasterScale) {
    if (IsMissing() || failed_) return nullptr;
    // PNGs are bitmaps: one texture at their own size, scaled by the GPU.
    bool vector = file_.size() > 4 && file_.compare(file_.size() - 4, 4, ".svg") == 0;
    float scale = vector ? rasterScale : 1.f;
    if (cached_ && cached_->texture && cached_->device == &device && !cached_->life.expired()) {
        // Re-rasterise only on a real change of density (a resized window), not on jitter.
        if (std::fabs(cached_->scale - scale) <= 0.1f * cached_->scale) return cached_->texture;
    }
    SDL_Surface* surface = SpriteCache::RasterizeFile(file_, scale);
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
    return tex;
}

}  // namespace engine
