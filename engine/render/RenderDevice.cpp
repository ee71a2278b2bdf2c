#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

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

void RenderDevice::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace engine
