#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// The primary pointer in one frame: where it is and its press edges (a press and a release
// may both fall in one frame).
struct PointerFrame {
    Vector2 position;       // screen pixels, origin top left
    bool pressed = false;   // went down this frame
    bool held = false;      // is down at the end of this frame
    bool released = false;  // went up this frame
};

}  // namespace engine
