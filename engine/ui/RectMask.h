#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to its rectangle
// (scroll views clip their viewport this way without one).
class RectMask : public Component {};

}  // namespace engine
