#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Rasters and textures come and go at many sizes. glibc serves a freed large block's size from
// its heaps from then on (its mapping threshold rises to it), where freed pixels stay resident
// as holes; a fixed threshold gives every pixel buffer of 128 kB or more its own mapping, so
// what a long run holds follows what it draws.
void MapLargeBlocks() {
#if defined(__GLIBC__)
    static const bool once = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    (void)once;
#endif
}

}  // namespace

RenderDevice::~RenderDevice() {
    life_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) {
        void* pixels = surface_->pixels;  // the offscreen target's own, see CreateOffscreen
        SDL_FreeSurface(surface_);
        std::free(pixels);
    }
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    MapLargeBlocks();
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    // Zeroed pages from calloc are mapped only when first drawn on: a headless run that draws
    // no frame (no screenshot) never touches its 8 MB, where SDL's own surface clears them all.
    const int pitch = width * 4;
    void* pixels = width > 0 && height > 0
                       ? std::calloc(static_cast<size_t>(height), static_cast<size_t>(pitch))
                       : nullptr;
    d->surface_ = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                              SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
    if (!d->surface_) {
        std::free(pixels);
        Log::Write("Render: cannot make a ", width, "x", height, " surface: ", SDL_GetError());
        return nullptr;
    }
    d->renderer_ = SDL_CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) {
        Log::Write("Render: no software renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    d->width_ = width;
    d->height_ = height;
    Screen::SetSize(width, height);
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    MapLargeBlocks();
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!d->renderer_) {
        Log::Write("Render: no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    d->RefreshSize();
    return d;
}

bool RenderDevice::RefreshSize() {
    int w = width_, h = height_;
    if (!surface_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
    return changed;
}

void RenderDevice::Clear(const Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f);
    };
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderClear(renderer_);
}

bool RenderDevice::ReadPixels(Image& out) const {
    out.width = width_;
    out.height = height_;
    out.rgb.assign(static_cast<size_t>(width_) * height_ * 3, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(),
                             width_ * 3) != 0) {
        Log::Write("Render: cannot read the frame: ", SDL_GetError());
        return false;
    }
    return true;
}

SDL_Texture* RenderDevice::MakeTexture(SDL_Surface* surface) const {
    if (!surface_ || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer_, surface);
    // A streaming texture of the software renderer lends its own pixels when locked.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

bool RenderDevice::TexturePixels(SDL_Texture* texture, SoftCompositor::Plane& out) const {
    if (!surface_ || !texture) return false;
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, &out.width, &out.height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // The software renderer's lock hands out the texture's own surface: it stays valid.
    SDL_UnlockTexture(texture);
    out.pixels = static_cast<std::uint32_t*>(pixels);
    out.pitch = pitch / 4;
    return true;
}

bool RenderDevice::TargetPixels(SoftCompositor::Plane& out) const {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    out.pixels = static_cast<std::uint32_t*>(surface_->pixels);
    out.pitch = surface_->pitch / 4;
    out.width = surface_->w;
    out.height = surface_->h;
    return true;
}

namespace {
// The user data that marks an opaque texture (only its address matters).
char g_opaque;
}  // namespace

void RenderDevice::MarkOpaque(SDL_Texture* texture) {
    SDL_SetTextureUserData(texture, &g_opaque);
}

bool RenderDevice::IsOpaque(SDL_Texture* texture) {
    return texture && SDL_GetTextureUserData(texture) == &g_opaque;
}

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
