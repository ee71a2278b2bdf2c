/*
 * Computes the overlap of two pixel rectangles.
 */
#include "engine/render/PixelRect.h"

#include <algorithm>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans 0..10 and 15..20 give 10 - 15 = -5, clamped to width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine
