#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle trigger; its radius grows with the larger of the object's world x/y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
};

}  // namespace engine
