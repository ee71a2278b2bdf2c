#pragma once

namespace engine {

// A rectangle of screen pixels: origin top left, y grows down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const PixelRect& o) const = default;
    // The overlap of two rectangles (empty when they do not meet).
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
};

}  // namespace engine
