#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle trigger, turned and stretched with its object's world transform.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};

    ColliderShape WorldShape() const override;
};

}  // namespace engine
