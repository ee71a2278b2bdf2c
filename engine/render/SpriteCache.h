#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

// The sprites of one runtime by name ("game/bottom" for "Sprite/game/bottom.svg|.png"), each
// read once. A missing sprite is logged once and stands in as an empty one.
class SpriteCache : public RuntimeModule {
  public:
    explicit SpriteCache(Runtime& runtime) {}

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
    // Checked SVG text at a size in pixels; null for sizes no sprite has.
    static SDL_Surface* RasterizeSvg(const std::string& text, int width, int height);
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
};

}  // namespace engine
