#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/SoftCompositor.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The SDL renderer frames are drawn with: on a window (accelerated, vsync) or, headless, a
// software renderer drawing into an offscreen surface of a fixed size.
class RenderDevice {
  public:
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Needs no video driver; null (logged) on failure.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, bool vsync);

    SDL_Renderer* Native() const { return renderer_; }
    bool Offscreen() const { return surface_ != nullptr; }
    // Output size in pixels (the drawable size of a high-density window).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Re-reads the output size after the window changed; true when it changed.
    bool RefreshSize();

    void Clear(const Color& color);
    bool ReadPixels(Image& out) const;
    void Present();

    // A texture of the surface's picture (which the caller keeps). Offscreen its pixels stay
    // readable (TexturePixels), so the engine can draw copies SDL's software path is slow at.
    SDL_Texture* MakeTexture(SDL_Surface* surface) const;
    // The pixels of a texture made by MakeTexture on an offscreen device, and the offscreen
    // target's; false where there are none to reach (a window, another kind of texture).
    bool TexturePixels(SDL_Texture* texture, SoftCompositor::Plane& out) const;
    bool TargetPixels(SoftCompositor::Plane& out) const;

    // A texture without see-through pixels: a straight, unfaded copy of it needs no blending.
    static void MarkOpaque(SDL_Texture* texture);
    static bool IsOpaque(SDL_Texture* texture);

    // Expires when the renderer is destroyed: textures made by it must not outlive it.
    std::weak_ptr<char> Life() const { return life_; }

  private:
    RenderDevice() = default;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace engine
