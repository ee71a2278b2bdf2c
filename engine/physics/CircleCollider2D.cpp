/*
 * Builds the world circle from the transformed offset and the longer transformed unit axis: radius
 * 0.5 under scales 2 and 3 becomes 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

ColliderShape CircleCollider2D::WorldShape() const {
    const Affine& w = transform().World();
    Vector3 c = w.Apply(offset.ToVector3());
    float sx = w.ApplyVector({1, 0, 0}).Magnitude();
    float sy = w.ApplyVector({0, 1, 0}).Magnitude();
    return ColliderShape::Circle({c.x, c.y}, std::fabs(radius) * std::max(sx, sy));
}

}  // namespace engine
