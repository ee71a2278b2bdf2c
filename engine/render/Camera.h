#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/View.h"

namespace engine {

// The orthographic camera: centred on its object, showing orthographicSize world units
// above and below the centre on the current screen. Screen points are pixels, origin top left.
class Camera : public Component {
  public:
    float orthographicSize = 9.6f;
    Color backgroundColor = Color::FromBytes(30, 30, 40);

    // The first active, enabled camera of the current world; null when there is none.
    static Camera* main();

    View GetView() const;
    Vector3 ScreenToWorld(const Vector2& screen) const { return GetView().ScreenToWorld(screen); }
    Vector2 WorldToScreen(const Vector3& world) const { return GetView().WorldToScreen(world); }
    Vector2 WorldToViewport(const Vector3& world) const { return GetView().WorldToViewport(world); }
    // Visible width of the world in units.
    float WorldWidth() const;
};

}  // namespace engine
