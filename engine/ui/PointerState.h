#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// The primary pointer as the event system reads it once a frame: screen pixels (origin top
// left) and the press edges of this frame (a press and release may both fall in one frame).
struct PointerState {
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool held = false;      // is down at the end of this frame
    bool released = false;  // went up this frame
};

}  // namespace engine
