#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

class RasterWorker;
class RenderDevice;

// The sprites of one runtime by name ("game/bottom" for "Sprite/game/bottom.svg|.png"), each
// read once. A missing sprite is logged once and stands in as an empty one.
// SVG sprites are rasterised by a worker thread at the sizes they are drawn at (see Sprite).
class SpriteCache : public RuntimeModule {
  public:
    explicit SpriteCache(Runtime& runtime);
    ~SpriteCache() override;

    // Uploads rasters the worker finished (within a budget of pixels a frame) and now and then
    // frees sizes not drawn for a while; the render system calls it before each frame.
    void BeginFrame(RenderDevice& device);
    // Pixels of every raster held for a live renderer (4 bytes each).
    long HeldPixels() const;
    // Whether sprites are rasterised ahead and in the background by a worker thread (the
    // render system's SetBackgroundRasters); without, every raster is made when drawn, so
    // nothing depends on thread timing.
    void SetBackground(bool background);
    // Blocks until the worker is idle and uploads all it made (tests, captures).
    void WaitForRasters(RenderDevice& device);
    // Screen pixels per native sprite pixel in the last frame: sprites read later are
    // rasterised ahead of their first draw at that density.
    static void SetDensity(float density);

    static constexpr long kUploadPixels = 2'000'000;
    static constexpr std::uint64_t kTrimEvery = 60;
    // Unused sizes of a sprite go after 3 s at 60 frames a second, its last one after 60 s.
    static constexpr std::uint64_t kKeepFrames = 180, kKeepLastFrames = 3600;

    // Never null. Accepts the name with or without the "Sprite/" folder.
    std::shared_ptr<Sprite> Get(std::string_view name);
    bool Exists(std::string_view name);
    // The current runtime's cache.
    static std::shared_ptr<Sprite> Load(std::string_view name);

    // Rasterises a sprite file into an RGBA surface of the given scale (1 = native size).
    // The caller frees it with SDL_FreeSurface; null on failure.
    static SDL_Surface* RasterizeFile(const std::string& file, float scale);
    // The same at a size in pixels (a bitmap file keeps its own); the file is read once.
    static SDL_Surface* RasterizeFile(const std::string& file, int width, int height);
    // Checked SVG text at exactly width x height pixels (stretched, if the aspect differs);
    // null for sizes no sprite has. Safe on any thread.
    static SDL_Surface* RasterizeSvg(const std::string& text, int width, int height);
    // Takes the surface and returns it in the format frames are composed in (ARGB8888: the
    // software renderer's target, so its copies take SDL's fast blitters instead of converting
    // every pixel), with its blend mode none when no pixel is see-through. Safe on any thread.
    static SDL_Surface* ForDrawing(SDL_Surface* surface);
    // The text with its root sized to width x height and stretched over it; false when the
    // root has neither a view box nor a size.
    static bool SizedSvg(std::string_view text, int width, int height, std::string& out);
    // This thread's room for a sized text, kSizedRoom bytes made on first use.
    static std::string& SizedRoom();
    static constexpr std::size_t kSizedRoom = 256 << 10;
    // Reads the native size (and slice borders) of a sprite file without rasterising.
    // why, when given, says why a file is refused.
    static bool ReadInfo(const std::string& file, int& width, int& height, float border[4],
                         std::string* why = nullptr);

  private:
    // Looked up by a view of the name, so that finding a loaded sprite allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::shared_ptr<Sprite>, NameHash, std::equal_to<>> sprites_;
    std::shared_ptr<RasterWorker> worker_;
    static float density_;
};

}  // namespace engine
