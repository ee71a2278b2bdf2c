/*
 * Builds circle and box footprints, measures them, and blends two poses of one collider for the
 * swept overlap tests.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape ColliderShape::Circle(Vector2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(Vector2 center, Vector2 axis, float halfX, float halfY) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    float len = axis.Magnitude();
    // Projections onto the axis need unit length; a near-zero direction falls back to the x axis
    // instead of dividing by almost nothing.
    s.axis = len > 1e-9f ? axis / len : Vector2{1, 0};
    s.halfX = halfX;
    s.halfY = halfY;
    return s;
}

float ColliderShape::BoundingRadius() const {
    // A box reaches farthest at its corners: half sizes 3 and 4 give 5.
    return kind == Kind::Circle ? radius : std::sqrt(halfX * halfX + halfY * halfY);
}

float ColliderShape::InnerRadius() const {
    return kind == Kind::Circle ? radius : std::min(halfX, halfY);
}

ColliderShape ColliderShape::Lerp(const ColliderShape& a, const ColliderShape& b, float t) {
    ColliderShape s = b;
    s.center = a.center + (b.center - a.center) * t;
    if (b.kind == Kind::Circle) {
        s.radius = a.radius + (b.radius - a.radius) * t;
        return s;
    }
    s.halfX = a.halfX + (b.halfX - a.halfX) * t;
    s.halfY = a.halfY + (b.halfY - a.halfY) * t;
    // Turn the short way between the two directions.
    float angA = std::atan2(a.axis.y, a.axis.x);
    float angB = std::atan2(b.axis.y, b.axis.x);
    // The remainder lies within half a turn either way. From 170 to -170 degrees the raw
    // difference is -340, which becomes 20, so the halfway pose points at 180.
    float d = std::remainder(angB - angA, 2.f * static_cast<float>(M_PI));
    float ang = angA + d * t;
    s.axis = {std::cos(ang), std::sin(ang)};
    return s;
}

}  // namespace engine
