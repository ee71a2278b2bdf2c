// A sprite file on its way to the screen: checked, then (when accepted) rasterised as the
// sprite cache does, at most 256 pixels a side to keep the runs quick.
#include <SDL.h>

#include <algorithm>

#include "FuzzSupport.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SvgCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    const auto checked = engine::SvgCheck::Check(text);
    if (!checked.Ok()) return 0;
    const std::string file = fuzz::ScratchDir() + "/sprite.svg";
    engine::Files::WriteAtomic(file, text);
    int w = 0, h = 0;
    float border[4];
    if (!engine::SpriteCache::ReadInfo(file, w, h, border)) __builtin_trap();  // checked above
    const float scale = std::min(1.f, 256.f / static_cast<float>(std::max(w, h)));
    if (SDL_Surface* s = engine::SpriteCache::RasterizeFile(file, scale)) SDL_FreeSurface(s);
    return 0;
}
