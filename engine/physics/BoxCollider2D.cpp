#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

ColliderShape BoxCollider2D::WorldShape() const {
    const Affine& w = transform().World();
    Vector3 c = w.Apply(offset.ToVector3());
    Vector3 ax = w.ApplyVector({1, 0, 0});
    Vector3 ay = w.ApplyVector({0, 1, 0});
    // The world plane sees the x axis's direction; a mirroring turn only flips y, which a
    // centred box does not notice.
    Vector2 dir{ax.x, ax.y};
    if (dir.Magnitude() < 1e-6f) dir = {ay.y, -ay.x};
    return ColliderShape::Box({c.x, c.y}, dir, std::fabs(size.x) * 0.5f * ax.Magnitude(),
                              std::fabs(size.y) * 0.5f * ay.Magnitude());
}

}  // namespace engine
