#pragma once

#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {

class RenderDevice;

// One picture of "Sprite/": its native size in reference pixels (100 px = 1 world unit) and
// a texture rasterised for the screen's pixel density, made on first draw.
class Sprite {
  public:
    static constexpr float kPixelsPerUnit = 100.f;

    Sprite(std::string name, std::string file, int width, int height);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A sprite that stands for a missing file: no size, draws nothing.
    static std::shared_ptr<Sprite> Missing(std::string name);

    const std::string& name() const { return name_; }
    const std::string& File() const { return file_; }
    bool IsMissing() const { return file_.empty(); }
    // Native size at the 1080×1920 reference, in pixels and in world units.
    int Width() const { return width_; }
    int Height() const { return height_; }
    float WorldWidth() const { return width_ / kPixelsPerUnit; }
    float WorldHeight() const { return height_ / kPixelsPerUnit; }
    // Nine-slice borders in native pixels (from the SVG root's data-slice="l b r t").
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool HasBorders() const {
        return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0;
    }

    // The texture for the device: rasterised at the screen's density (screen pixels per
    // reference pixel), or finer when the sprite is shown larger (shownScale, same unit);
    // again after the density changed (a resized window). Null when missing or unreadable.
    SDL_Texture* Texture(RenderDevice& device, float density, float shownScale = 0);
    static constexpr float kMaxTexture = 4096.f;
    // The raster scale of the current texture; 0 before the first draw.
    float TextureScale() const;

  private:
    std::string name_;
    std::string file_;
    int width_ = 0, height_ = 0;
    struct Cached;
    std::unique_ptr<Cached> cached_;
    bool failed_ = false;
};

}  // namespace engine
