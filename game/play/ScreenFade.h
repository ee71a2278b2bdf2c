#pragma once

#include "engine/tween/Tween.h"

namespace tw {

// A set of screens that covers itself with its own fade: the mode switch plays it forward to
// cover them and backward to uncover them.
class ScreenFade {
  public:
    virtual ~ScreenFade() = default;
    virtual engine::Tween ScreenFadeTween() = 0;
};

}  // namespace tw
