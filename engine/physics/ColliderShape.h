#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A collider's footprint in the world plane at one instant: a circle or an oriented box.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center;
    float radius = 0;    // circle
    Vector2 axis{1, 0};  // box: unit direction of its local x
    float halfX = 0, halfY = 0;

    static ColliderShape Circle(Vector2 center, float radius);
    static ColliderShape Box(Vector2 center, Vector2 axis, float halfX, float halfY);

    // Radius of a circle that holds the whole shape.
    float BoundingRadius() const;
    // The smallest distance from the centre to the outline (how far it may move per sample).
    float InnerRadius() const;
    // The shape part-way between two poses of one collider (t in 0..1).
    static ColliderShape Lerp(const ColliderShape& a, const ColliderShape& b, float t);
};

}  // namespace engine
