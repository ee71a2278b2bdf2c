#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// One corner of a free-form textured shape: a local position and its texture coordinate.
struct SpriteVertex {
    Vector2 position;
    Vector2 uv;
};

}  // namespace engine
