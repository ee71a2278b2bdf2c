#pragma once

#include "engine/render/Rect.h"

namespace engine {

// What the UI pass hands each graphic: the viewport clip in force and the alpha of the
// canvas groups above it.
struct UIDrawState {
    const PixelRect* clip = nullptr;
    float alpha = 1;
};

}  // namespace engine
