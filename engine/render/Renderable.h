#pragma once

#include "engine/core/Component.h"

namespace engine {

class RenderContext;

// Which pass draws a renderable: the world pass (sorted) or the UI pass (hierarchy order).
enum class RenderLayer { World, UI };

// Base of every component that draws: sprites, UI graphics, particles, skeleton stand-ins.
// The render system finds renderables by walking the active hierarchy each frame, so a
// subclass needs no registration; it is drawn while it is active and enabled.
class Renderable : public Component {
  public:
    RenderLayer layer = RenderLayer::World;
    int sortingOrder = 0;

    // Draws this component for the current frame (world affine from its transform).
    virtual void Draw(RenderContext& ctx) = 0;
};

}  // namespace engine
