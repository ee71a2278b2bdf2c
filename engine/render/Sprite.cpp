/*
 * Turns a sprite's SVG or image file into SDL textures and keeps a few of them, by size and
 * device, in fixed slots. Texture answers a draw from those slots; on a miss it either shows the
 * nearest size while a worker makes the right one, or rasterizes on the spot. Finished worker
 * surfaces enter through Install, and both routes end in Upload, which fills a slot. The shared
 * frame counter stamps each use, which decides what Upload replaces and what Trim lets go.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteCache.h"

namespace engine {

namespace {
std::uint64_t g_frame = 1;
}

void Sprite::Raster::Free() {
    // Destroying a renderer destroys its textures too, so one that outlived its device is only
    // forgotten here, not destroyed a second time.
    if (Live()) SDL_DestroyTexture(texture);
    *this = Raster{};
}

Sprite::Sprite(std::string name, std::string file, int width, int height)
    : name_(std::move(name)), file_(std::move(file)), width_(width), height_(height) {}

Sprite::~Sprite() {
    for (Raster& r : rasters_) r.Free();
}

std::shared_ptr<Sprite> Sprite::Missing(std::string name) {
    return std::make_shared<Sprite>(std::move(name), "", 0, 0);
}

std::uint64_t Sprite::Frame() {
    return g_frame;
}

void Sprite::NextFrame() {
    ++g_frame;
}

void Sprite::SetSource(std::shared_ptr<const std::string> svg, std::weak_ptr<RasterWorker> worker) {
    svg_ = std::move(svg);
    worker_ = std::move(worker);
    pendingTicket_ = 0;  // a job of another worker is not waited for
}

void Sprite::Prepare(int width, int height) {
    // Only a sprite with nothing to show and nothing on its way is asked for ahead of time.
    if (!svg_ || failed_ || pendingTicket_ || RasterCount() > 0) return;
    Ask(width, height);
}

void Sprite::WantedSize(float scaleX, float scaleY, int& width, int& height) const {
    // The sign is dropped because a mirrored sprite needs the same pixels: 100 x 50 at scales -1.5
    // and 0.001 gives 150 x 1.
    float w = std::max(1.f, width_ * std::fabs(scaleX)),
          h = std::max(1.f, height_ * std::fabs(scaleY));
    // A picture stretched over more than the screen (a tinted square dimming it) is made no
    // larger than about a screen and scaled when drawn.
    float fit = std::min(kMaxTexture / std::max(w, h), std::sqrt(kMaxArea / (w * h)));
    // One factor for both sides keeps the proportions. The area limit goes through a square root
    // because both sides shrink: four times kMaxArea gives 0.5, halving each.
    if (fit < 1) w *= fit, h *= fit;
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

int Sprite::RasterCount() const {
    int n = 0;
    for (const Raster& r : rasters_)
        if (r.Live()) ++n;
    return n;
}

long Sprite::HeldPixels() const {
    long n = 0;
    for (const Raster& r : rasters_)
        if (r.Live()) n += static_cast<long>(r.width) * r.height;
    return n;
}

bool Sprite::Has(int width, int height) const {
    for (const Raster& r : rasters_)
        if (r.Live() && r.width == width && r.height == height) return true;
    return false;
}

Sprite::Raster* Sprite::Find(const RenderDevice& device, int width, int height) {
    // A sprite without SVG has one size, that of its file, so its raster answers a request for any
    // size.
    for (Raster& r : rasters_)
        if (r.Live() && r.device == &device && (!svg_ || (r.width == width && r.height == height)))
            return &r;
    return nullptr;
}

Sprite::Raster* Sprite::Nearest(const RenderDevice& device, int width, int height) {
    // By area; a larger one wins a tie, since shrinking loses less than enlarging.
    Raster* best = nullptr;
    float bestCost = 0;
    const float wanted = static_cast<float>(width) * static_cast<float>(height);
    for (Raster& r : rasters_) {
        if (!r.Live() || r.device != &device) continue;
        const float area = static_cast<float>(r.width) * static_cast<float>(r.height);
        // The logarithm makes double and half the area equally far off. For 10000 wanted pixels,
        // 20000 costs 0.69 and 5000 costs 1.04 after the factor below, yet 8000 costs only 0.33
        // and beats both.
        float cost = std::fabs(std::log(area / wanted));
        if (area < wanted) cost *= 1.5f;
        if (!best || cost < bestCost) best = &r, bestCost = cost;
    }
    return best;
}

bool Sprite::Ask(int width, int height) {
    // One job at a time for each sprite: true means some size is on its way, not necessarily this
    // one.
    if (pendingTicket_) return true;
    auto worker = worker_.lock();
    if (!worker || !svg_) return false;
    pendingTicket_ = worker->Submit(weak_from_this(), svg_, width, height);
    pendingWidth_ = width;
    pendingHeight_ = height;
    // Ticket 0 stands for no job, so a refused request leaves the sprite free to ask again.
    return pendingTicket_ != 0;
}

SDL_Texture* Sprite::Texture(RenderDevice& device, int width, int height, bool exact) {
    if (IsMissing() || failed_) return nullptr;
    if (Raster* r = Find(device, width, height)) {
        r->lastUsed = g_frame;
        return r->texture;
    }
    // Without a worker the size is made here, as in an exact frame.
    if (svg_ && !exact && !worker_.expired()) {
        if (Raster* near = Nearest(device, width, height)) {
            Ask(width, height);  // a full queue is asked again next frame
            near->lastUsed = g_frame;
            return near->texture;
        }
        // Nothing to show yet: the raster asked for ahead of time is nearly always done.
        if (auto worker = worker_.lock(); worker && pendingTicket_) {
            worker->Wait(pendingTicket_);
            worker->Deliver(device, 0);
            // Delivery may have failed the sprite or filled a slot, so the lookups start over. The
            // job may have been for another size than the one wanted now, hence the second try
            // with Nearest.
            if (failed_) return nullptr;
            if (Raster* r = Find(device, width, height)) {
                r->lastUsed = g_frame;
                return r->texture;
            }
            if (Raster* near = Nearest(device, width, height)) {
                Ask(width, height);
                near->lastUsed = g_frame;
                return near->texture;
            }
        }
    }
    SDL_Surface* surface =
        SpriteCache::ForDrawing(svg_ ? SpriteCache::RasterizeSvg(*svg_, width, height)
                                     : SpriteCache::RasterizeFile(file_, width_, height_));
    if (!surface) {
        // Remembered so that later calls return null at once instead of reading and logging again
        // every frame.
        failed_ = true;
        Log::Write("Sprite ", name_, ": cannot read ", file_);
        return nullptr;
    }
    return Upload(device, surface, width, height);
}

// Takes over the surface and returns the pixels uploaded, 200 x 100 giving 20000, or 0 when
// nothing was.
long Sprite::Install(RenderDevice& device, SDL_Surface* surface, int width, int height,
                     std::uint64_t ticket) {
    // A late result of an earlier job must not clear the ticket of the current one.
    if (ticket == pendingTicket_) pendingTicket_ = 0;
    if (!surface) {
        // A failed size matters only when there is no other raster to show in its place.
        if (RasterCount() == 0 && !failed_) {
            failed_ = true;
            Log::Write("Sprite ", name_, ": cannot read ", file_);
        }
        return 0;
    }
    // The same size may have been made directly while the worker was busy, and a second copy would
    // waste a slot.
    if (failed_ || Find(device, width, height)) {
        SDL_FreeSurface(surface);
        return 0;
    }
    return Upload(device, surface, width, height) ? static_cast<long>(width) * height : 0;
}

SDL_Texture* Sprite::Upload(RenderDevice& device, SDL_Surface* surface, int width, int height) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Read before the surface is freed; mode NONE is how it says that it has no see-through
    // pixels.
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_Texture* tex = device.MakeTexture(surface);
    if (!svg_) width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) {
        failed_ = true;
        Log::Write("Sprite ", name_, ": no texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (mode == SDL_BLENDMODE_NONE) RenderDevice::MarkOpaque(tex);
    // Copies are 1:1; a size standing in for one being made is scaled smoothly.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    Raster* slot = nullptr;
    for (Raster& r : rasters_)
        if (!r.Live()) {
            slot = &r;
            break;
        }
    if (!slot) {
        // With every slot live, the one unused for longest gives way.
        slot = &rasters_[0];
        for (Raster& r : rasters_)
            if (r.lastUsed < slot->lastUsed) slot = &r;
    }
    slot->Free();
    slot->texture = tex;
    slot->device = &device;
    slot->life = device.Life();
    slot->width = width;
    slot->height = height;
    slot->lastUsed = g_frame;
    return tex;
}

void Sprite::Trim(std::uint64_t now, std::uint64_t keepFrames, std::uint64_t lastFrames) {
    // The raster used last gets its own limit, lastFrames: unused for 120 frames, it stays under a
    // limit of 600 while the others go at 60.
    const Raster* latest = nullptr;
    for (const Raster& r : rasters_)
        if (r.Live() && (!latest || r.lastUsed > latest->lastUsed)) latest = &r;
    for (Raster& r : rasters_) {
        if (!r.texture) continue;
        if (!r.Live()) {
            r = Raster{};  // its renderer is gone, and the texture with it
            continue;
        }
        // The values are unsigned, so a stamp later than now would otherwise wrap to a huge age
        // and free the raster.
        const std::uint64_t unused = now > r.lastUsed ? now - r.lastUsed : 0;
        if (unused > (&r == latest ? lastFrames : keepFrames)) r.Free();
    }
}

}  // namespace engine
