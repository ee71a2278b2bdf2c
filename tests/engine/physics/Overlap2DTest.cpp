/*
 * Checks the collision tests between circles and boxes, both standing still and moving over a
 * frame, along with the distance from a segment to a box and the number of pieces a motion is cut
 * into. Circle and Bar build most of the shapes, and tables pair them with the expected answers.
 * Each colliding pair is tried both ways round, since the order of the shapes must not change the
 * answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Overlap2D.h"

using namespace engine;

namespace {
ColliderShape Circle(float x, float y, float r) {
    return ColliderShape::Circle({x, y}, r);
}
// A thin box centred on the origin, its long side turned by degrees from the x axis. halfX is half
// its length along the turned direction and halfY half its thickness.
ColliderShape Bar(float degrees, float halfX = 1, float halfY = 0.05f) {
    float a = degrees * static_cast<float>(M_PI) / 180.f;
    return ColliderShape::Box({0, 0}, {std::cos(a), std::sin(a)}, halfX, halfY);
}
}  // namespace

TEST(Overlap2D, StaticPairs) {
    struct Case {
        const char* what;
        ColliderShape a, b;
        bool meet;
    };
    // The corner cases turn on the distance to the bar's corner at (1, 0.05). From (1.05, 0.1) it
    // is about 0.071, less than the radius 0.08; from (1.06, 0.11) it is about 0.085, just too
    // far. Shapes that merely touch do not count: circles of radius 0.5 set 1 apart give false.
    const Case cases[] = {
        {"circles apart", Circle(0, 0, 0.3f), Circle(0.61f, 0, 0.3f), false},
        {"circles touching do not count", Circle(0, 0, 0.5f), Circle(1, 0, 0.5f), false},
        {"circles overlapping", Circle(0, 0, 0.3f), Circle(0.59f, 0, 0.3f), true},
        {"circle inside box", Circle(0.5f, 0, 0.01f), Bar(0), true},
        {"circle near a corner", Circle(1.05f, 0.1f, 0.08f), Bar(0), true},
        {"circle past a corner", Circle(1.06f, 0.11f, 0.08f), Bar(0), false},
        {"boxes crossed", Bar(0), Bar(90), true},
        {"boxes side by side", ColliderShape::Box({0, 0.2f}, {1, 0}, 1, 0.05f), Bar(0), false},
        {"turned box, separating axis is its own",
         ColliderShape::Box({1.2f, 1.2f}, {1, 1}, 1, 0.05f), Bar(0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Overlap2D::Test(c.a, c.b), c.meet);
        EXPECT_EQ(Overlap2D::Test(c.b, c.a), c.meet);
    }
}

TEST(Overlap2D, SweptCatchesWhatBothEndsMiss) {
    struct Case {
        const char* what;
        ColliderShape a0, a1, b0, b1;
        bool meet;
    };
    // The grazing circle passes 0.41 from the other's centre, just over the radii 0.1 + 0.3. Two
    // circles moving alike never get closer, so the motion has to be judged relative to each
    // other. A bar turning from 0 to 90 degrees passes 45, where the circle sits about 0.71 out
    // and within reach of its half length 1; from -10 to -80 it never points there.
    const Case cases[] = {
        {"circle jumps a circle", Circle(0, -0.5f, 0.1f), Circle(0, 0.5f, 0.1f), Circle(0, 0, 0.3f),
         Circle(0, 0, 0.3f), true},
        {"circle grazes past", Circle(0.41f, -0.5f, 0.1f), Circle(0.41f, 0.5f, 0.1f),
         Circle(0, 0, 0.3f), Circle(0, 0, 0.3f), false},
        {"both move the same way", Circle(0, -0.5f, 0.1f), Circle(0, 0.5f, 0.1f),
         Circle(1, -0.5f, 0.3f), Circle(1, 0.5f, 0.3f), false},
        {"both move and cross", Circle(-1, 0, 0.1f), Circle(1, 0, 0.1f), Circle(1, 0.05f, 0.1f),
         Circle(-1, 0.05f, 0.1f), true},
        {"circle jumps a box", Circle(-2, 0.5f, 0.1f), Circle(2, 0.5f, 0.1f),
         ColliderShape::Box({0, 0}, {1, 0}, 0.05f, 1), ColliderShape::Box({0, 0}, {1, 0}, 0.05f, 1),
         true},
        {"box turns over a still circle", Circle(0.5f, 0.5f, 0.05f), Circle(0.5f, 0.5f, 0.05f),
         Bar(0), Bar(90), true},
        {"box turns away from a still circle", Circle(0.5f, 0.5f, 0.05f), Circle(0.5f, 0.5f, 0.05f),
         Bar(-10), Bar(-80), false},
        {"box jumps a box", ColliderShape::Box({0, -1}, {1, 0}, 0.5f, 0.05f),
         ColliderShape::Box({0, 1}, {1, 0}, 0.5f, 0.05f), Bar(0), Bar(0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The shapes are apart at the end of each motion, so a hit can only come from what happens
        // on the way.
        EXPECT_FALSE(Overlap2D::Test(c.a1, c.b1));
        EXPECT_EQ(Overlap2D::Swept(c.a0, c.a1, c.b0, c.b1), c.meet);
        EXPECT_EQ(Overlap2D::Swept(c.b0, c.b1, c.a0, c.a1), c.meet);
    }
}

TEST(Overlap2D, SegmentBoxDistance) {
    struct Case {
        Vector2 p0, p1;
        float expected;
    };
    // The last two arguments are half sizes, so the box runs from -1 to 1 on both axes. From (2,
    // 2) the nearest point is the corner (1, 1), which gives the square root of 2. The last
    // segment lies on x + y = -2 and meets the box at (-1, -1), hence 0.
    const Case cases[] = {
        {{-2, 0}, {2, 0}, 0},              // through
        {{-2, 2}, {2, 2}, 1},              // above, parallel
        {{2, 2}, {3, 3}, std::sqrt(2.f)},  // towards a corner, not reaching
        {{1.5f, -3}, {1.5f, 3}, 0.5f},     // beside
        {{-3, 1}, {1, -3}, 0},             // cuts a corner
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Overlap2D::SegmentBoxDistance(c.p0, c.p1, 1, 1), c.expected, 1e-5f);
}

TEST(Overlap2D, FastSpinIsCutIntoPieces) {
    // Circles that only move in a straight line need no cutting, however far they go.
    EXPECT_EQ(Overlap2D::Pieces(Circle(0, 0, 1), Circle(5, 0, 1), Circle(0, 0, 1), Circle(0, 0, 1)),
              1);
    // A turn of 50 degrees carries the ends of the bar about 0.87 along their arc, which must be
    // cut into at least 16 pieces.
    EXPECT_GE(Overlap2D::Pieces(Circle(0, 0, 0.1f), Circle(0, 0, 0.1f), Bar(0), Bar(50)), 16);
    // However small the box and however long its path, the count stays within kMaxPieces, which
    // bounds the work of one sweep.
    EXPECT_LE(Overlap2D::Pieces(Bar(0), Bar(0), ColliderShape::Box({0, 0}, {1, 0}, 1e-4f, 1e-4f),
                                ColliderShape::Box({1000, 0}, {1, 0}, 1e-4f, 1e-4f)),
              Overlap2D::kMaxPieces);
}
