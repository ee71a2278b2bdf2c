#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RasterWorker;
class RenderDevice;

// One picture of "Sprite/": its native size in reference pixels (100 px = 1 world unit) and
// textures rasterised at the pixel sizes it is drawn at, so that drawing copies them 1:1.
// A size not made yet is made by the raster worker while the nearest one stands in.
class Sprite : public std::enable_shared_from_this<Sprite> {
  public:
    static constexpr float kPixelsPerUnit = 100.f;
    static constexpr int kMaxTexture = 4096;
    static constexpr float kMaxArea = 2048.f * 2048.f;
    // Sizes kept at once; the least recently drawn gives way.
    static constexpr int kSizes = 4;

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

    // The checked SVG text rasters are made from (null for bitmaps, which keep their own
    // size) and the worker that makes them off the frame path (none: made when drawn).
    void SetSource(std::shared_ptr<const std::string> svg, std::weak_ptr<RasterWorker> worker);
    const std::shared_ptr<const std::string>& Svg() const { return svg_; }
    // Asks the worker for a raster at this size ahead of its first draw.
    void Prepare(int width, int height);

    // The wanted pixel size of a raster for the whole picture shown at this many screen
    // pixels per native pixel on each axis: rounded, at least 1, the longer side at most
    // kMaxTexture and the area at most kMaxArea (the aspect kept).
    void WantedSize(float scaleX, float scaleY, int& width, int& height) const;

    // A texture of the picture at width x height pixels for the device. exact makes it now
    // when it is missing (a frame that is captured must not depend on thread timing);
    // otherwise the nearest size made so far stands in while the worker makes it, and only a
    // sprite never rasterised before is made (or waited for) here. Null when missing or
    // unreadable.
    SDL_Texture* Texture(RenderDevice& device, int width, int height, bool exact);
    // Takes a raster the worker made (owning the surface): uploads it unless the device
    // already has that size. Returns the pixels uploaded.
    long Install(RenderDevice& device, SDL_Surface* surface, int width, int height,
                 std::uint64_t ticket);
    // Frees sizes not drawn for keepFrames frames (the most recent one after lastFrames).
    void Trim(std::uint64_t now, std::uint64_t keepFrames, std::uint64_t lastFrames);

    // Sizes held for a live device, and whether a raster is being made.
    int RasterCount() const;
    long HeldPixels() const;
    bool Pending() const { return pendingTicket_ != 0; }
    // Whether a raster of exactly this size is held.
    bool Has(int width, int height) const;

    // The frame counter that ages rasters (the render system advances it once a frame).
    static std::uint64_t Frame();
    static void NextFrame();

  private:
    struct Raster {
        SDL_Texture* texture = nullptr;
        const RenderDevice* device = nullptr;
        std::weak_ptr<char> life;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        bool Live() const { return texture && !life.expired(); }
        void Free();
    };
    Raster* Find(const RenderDevice& device, int width, int height);
    Raster* Nearest(const RenderDevice& device, int width, int height);
    SDL_Texture* Upload(RenderDevice& device, SDL_Surface* surface, int width, int height);
    bool Ask(int width, int height);

    std::string name_;
    std::string file_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const std::string> svg_;
    std::weak_ptr<RasterWorker> worker_;
    std::array<Raster, kSizes> rasters_;
    std::uint64_t pendingTicket_ = 0;
    int pendingWidth_ = 0, pendingHeight_ = 0;
    bool failed_ = false;
};

}  // namespace engine
