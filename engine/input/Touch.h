#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// One finger on the screen during a frame (the mouse is the finger with Input::kMouseId).
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    Vector2 position;       // screen pixels, origin top left
    Vector2 startPosition;  // where it went down
    Phase phase = Phase::Began;
};

}  // namespace engine
