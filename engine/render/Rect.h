#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/PixelRect.h"

namespace engine {

// An axis-aligned rectangle in some local space: (x, y) is the minimum corner, y grows up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect Centered(float w, float h) { return {-w / 2, -h / 2, w, h}; }

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
