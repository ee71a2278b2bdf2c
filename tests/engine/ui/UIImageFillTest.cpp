/*
 * Checks the geometry behind partly filled images without drawing anything. ComputeFill takes a
 * rectangle, a method, an origin, an amount and a direction, and answers with nothing, a cut quad
 * with its texture coordinates, or an indexed polygon. The bar cases compare the quad exactly,
 * while the radial tests measure the polygon's area and look at single vertices. FitAspect is
 * tested last, on plain rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UIImage.h"

using namespace engine;
using Fill = UIImage::FillMethod;

namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter, but
// overlapping triangles would count twice. Testing i + 2 against the size also keeps an empty list
// from wrapping below zero.
float PolygonArea(const UIImage::FillShape& f) {
    float a = 0;
    for (size_t i = 0; i + 2 < f.indices.size(); i += 3) {
        const Vector2& p = f.vertices[f.indices[i]].position;
        const Vector2& q = f.vertices[f.indices[i + 1]].position;
        const Vector2& r = f.vertices[f.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// The inputs of one fill and the quad expected from it. With origin 1, a horizontal quarter of the
// 200-wide bar keeps the last 50 units, x from 50 to 100, and u from 0.75 to 1.
struct BarCase {
    Fill method;
    int origin;
    float amount;
    Rect rect;
    UVRect uv;
};

class BarFill : public ::testing::TestWithParam<BarCase> {};

}  // namespace

TEST_P(BarFill, CutsTheQuadAndItsTextureFromTheOrigin) {
    const BarCase& c = GetParam();
    auto f = UIImage::ComputeFill({-100, -20, 200, 40}, c.method, c.origin, c.amount, true);
    // An amount above 1 also ends here as a full quad, even for a radial method, as the 1.5 case
    // shows.
    ASSERT_FALSE(f.empty);
    ASSERT_TRUE(f.isQuad);
    EXPECT_EQ(f.rect, c.rect);
    EXPECT_FLOAT_EQ(f.uv.u0, c.uv.u0);
    EXPECT_FLOAT_EQ(f.uv.v0, c.uv.v0);
    EXPECT_FLOAT_EQ(f.uv.u1, c.uv.u1);
    EXPECT_FLOAT_EQ(f.uv.v1, c.uv.v1);
}

// v = 0 is the image's top row, so a bottom-up fill keeps the lower part of the texture.
INSTANTIATE_TEST_SUITE_P(
    Bars, BarFill,
    ::testing::Values(BarCase{Fill::Horizontal, 0, 0.25f, {-100, -20, 50, 40}, {0, 0, 0.25f, 1}},
                      BarCase{Fill::Horizontal, 1, 0.25f, {50, -20, 50, 40}, {0.75f, 0, 1, 1}},
                      BarCase{Fill::Vertical, 0, 0.75f, {-100, -20, 200, 30}, {0, 0.25f, 1, 1}},
                      BarCase{Fill::Vertical, 1, 0.5f, {-100, 0, 200, 20}, {0, 0, 1, 0.5f}},
                      BarCase{Fill::Radial360, 2, 1.5f, {-100, -20, 200, 40}, {0, 0, 1, 1}}));

TEST(UIImageFillTest, NothingIsDrawnAtZero) {
    EXPECT_TRUE(UIImage::ComputeFill({0, 0, 10, 10}, Fill::Horizontal, 0, 0, true).empty);
    // A negative amount counts as nothing, like zero.
    EXPECT_TRUE(UIImage::ComputeFill({0, 0, 10, 10}, Fill::Radial360, 0, -1, true).empty);
}

TEST(UIImageFillTest, RadialFillCoversItsShareOfTheRectangle) {
    // On a square every eighth turn ends on an edge midpoint or a corner, so the covered area
    // is exactly the fill amount.
    const Rect square{-50, -50, 100, 100};
    for (int origin = 0; origin < 4; ++origin)
        for (bool cw : {true, false})
            for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f}) {
                auto f = UIImage::ComputeFill(square, Fill::Radial360, origin, amount, cw);
                ASSERT_FALSE(f.isQuad);
                EXPECT_NEAR(PolygonArea(f), amount * 10000, 1.0f)
                    << "origin " << origin << " cw " << cw << " amount " << amount;
            }
    // Half of a 180 degree sweep is a quarter turn from an edge midpoint, and half of a 90 degree
    // sweep ends on the diagonal. Both cover half of the 10000 units.
    EXPECT_NEAR(PolygonArea(UIImage::ComputeFill(square, Fill::Radial180, 0, 0.5f, true)), 5000,
                1.0f);
    EXPECT_NEAR(PolygonArea(UIImage::ComputeFill(square, Fill::Radial90, 2, 0.5f, true)), 5000,
                1.0f);
}

TEST(UIImageFillTest, RadialFillStartsAtTheOriginAndTurnsTheRightWay) {
    const Rect r{0, 0, 200, 100};
    // A third of a turn from the bottom, clockwise: down, then left and up (a dial at 0.33).
    auto cw = UIImage::ComputeFill(r, Fill::Radial360, 0, 0.33f, true);
    ASSERT_GE(cw.vertices.size(), 3u);
    // Vertex 0 is the rectangle's centre and vertex 1 the point where the sweep starts, here the
    // middle of the bottom edge.
    EXPECT_EQ(cw.vertices[0].position, (Vector2{100, 50}));
    EXPECT_NEAR(cw.vertices[1].position.x, 100, 1e-3f);
    EXPECT_NEAR(cw.vertices[1].position.y, 0, 1e-3f);
    // 0.33 of a turn is about 119 degrees, less than half a turn, so a clockwise sweep from the
    // bottom never crosses to the right of the centre.
    for (auto& v : cw.vertices) EXPECT_LE(v.position.x, 100 + 1e-3f);
    // The bottom-left corner lies inside the sweep and is a vertex; texture follows position.
    bool corner = false;
    for (auto& v : cw.vertices)
        if (std::fabs(v.position.x) < 1e-3f && std::fabs(v.position.y) < 1e-3f) {
            corner = true;
            EXPECT_NEAR(v.uv.x, 0, 1e-5f);
            EXPECT_NEAR(v.uv.y, 1, 1e-5f);
        }
    // Without this flag the loop would pass even if no vertex lay on the corner.
    EXPECT_TRUE(corner);

    auto ccw = UIImage::ComputeFill(r, Fill::Radial360, 0, 0.33f, false);
    for (auto& v : ccw.vertices) EXPECT_GE(v.position.x, 100 - 1e-3f);
}

TEST(UIImageFillTest, PreserveAspectNarrowsAlongThePivot) {
    // Aspect 1 in 200 × 100 leaves a width of 100, and the pivot 0.5 splits the spare 100 into 50
    // on each side. In the second case the height falls to 100 / 2 = 50 and pivot 0 keeps it at
    // the bottom.
    Rect fit = UIImage::FitAspect({0, 0, 200, 100}, {0.5f, 0.5f}, 1.0f);
    EXPECT_EQ(fit, (Rect{50, 0, 100, 100}));
    fit = UIImage::FitAspect({0, 0, 100, 200}, {0, 0}, 2.0f);
    EXPECT_EQ(fit, (Rect{0, 0, 100, 50}));
}
