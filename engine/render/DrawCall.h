#pragma once

#include <vector>

#include "engine/render/PixelRect.h"

struct SDL_Texture;

namespace engine {

// One call a frame made to the renderer, as RenderContext records it when asked (a benchmark
// replays a recorded frame with bare SDL calls to compare their cost with the engine's).
struct DrawCall {
    enum class Kind { Clear, Clip, Fill, Copy, CopyRotated, Geometry };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    bool clipped = false;  // Clip: a rectangle (clip) or none
    PixelRect clip;
    bool hasSource = false;
    PixelRect source;
    float dst[4] = {0, 0, 0, 0};  // x, y, w, h
    double angle = 0;
    bool mirrored = false;
    bool opaque = false;  // copied without blending
    unsigned char color[4] = {255, 255, 255, 255};
    double ms = 0;              // what the call took in the frame recorded
    std::vector<float> xy, uv;  // Geometry
    std::vector<int> colors, indices;
};

}  // namespace engine
