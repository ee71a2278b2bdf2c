#pragma once

#include "engine/physics/ColliderShape.h"

namespace engine {

// Exact overlap tests between collider shapes, at rest and along a frame's motion.
class Overlap2D {
  public:
    // Whether the two shapes share area (touching edges do not count).
    static bool Test(const ColliderShape& a, const ColliderShape& b);

    // Whether the shapes overlap at any moment while each moves from its first to its second
    // pose (both linearly over the same interval). The interval is split so that no piece
    // moves either shape by more than half its inner radius or turns it by more than a few
    // degrees; inside a piece a circle's path is tested exactly against the other shape.
    static bool Swept(const ColliderShape& a0, const ColliderShape& a1, const ColliderShape& b0,
                      const ColliderShape& b1);

    // The number of pieces Swept splits a motion into (at least 1, at most kMaxPieces).
    static int Pieces(const ColliderShape& a0, const ColliderShape& a1, const ColliderShape& b0,
                      const ColliderShape& b1);
    static constexpr int kMaxPieces = 256;

    // Distance from a segment to an axis-aligned box centred on the origin (0 when they meet).
    static float SegmentBoxDistance(Vector2 p0, Vector2 p1, float halfX, float halfY);
};

}  // namespace engine
