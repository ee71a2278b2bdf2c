/*
 * Gives plain value arithmetic on pairs of floats, where the binary operators return new vectors
 * and += is built on +. Conversions to and from Vector3 connect it to 3D code.
 */
#pragma once

#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

// A 2D vector of floats, for UI sizes, anchors and screen points.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z; explicit, so that a Vector3 never turns into a Vector2 unnoticed.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr bool operator==(const Vector2& o) const = default;
    constexpr Vector3 ToVector3(float z = 0) const { return {x, y, z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Multiplies per component: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
};

}  // namespace engine
