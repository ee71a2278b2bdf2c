#pragma once

namespace engine {

// Texture coordinates of a sub-rectangle of a sprite: 0..1, v = 0 is the image's top row.
struct UVRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

}  // namespace engine
