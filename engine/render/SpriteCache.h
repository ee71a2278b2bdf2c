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
    // Reads the native size (and slice borders) of a sprite file without rasterising.
    // why, when given, says why a file is refused.
    static bool ReadInfo(const std::string& file, int& width, int& height, float border[4],
                         std::string* why = nullptr);

  private:
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
