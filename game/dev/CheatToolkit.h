#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace tw {

// Development builds: a hidden touch gesture (eight quadrants in a row) unlocks every weapon.
class CheatToolkit : public engine::Component {
  public:
    // Quadrants: 1 left above, 2 right above, 3 right below, 4 left below, 0 on an axis.
    static inline std::array<int, 8> unlock_weapon{1, 2, 3, 4, 4, 3, 2, 1};
    int index = 0;

    // The quadrant of a screen position (pixels, origin top left) around the camera centre.
    static int Quadrant(engine::Vector2 screen, int width, int height);
    // One touch at that quadrant; true when it completed the gesture.
    bool Step(int quadrant);

    void Update() override;
};

}  // namespace tw
