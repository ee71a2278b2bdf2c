/*
 * Checks how anchors, pivots and offsets turn into world positions, and how world moves turn back
 * into anchored positions. The tests place elements in a UITestScene, change the screen, parent,
 * size or transform, and compare both views of the same element. Expected values rest on one
 * conversion: 100 reference units make one world unit, with the canvas centre at the world origin.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"

using namespace engine;
using uitest::UITestScene;

namespace {

struct ScreenCase {
    int w, h;
    // Chooses the side that keeps its reference length: the height stays 1920 when true, the width
    // stays 1080 when false.
    bool matchHeight;
    Vector2 canvas;  // expected canvas rectangle in reference units
};

class CanvasScreens : public ::testing::TestWithParam<ScreenCase> {};

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST_P(CanvasScreens, CanvasFollowsTheScreenAndAnchorsPinElementsToItsEdges) {
    const ScreenCase& c = GetParam();
    UITestScene s(c.w, c.h, c.matchHeight);
    Vector2 size = s.canvas->rectTransform().Size();
    EXPECT_NEAR(size.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(size.y, c.canvas.y, 0.01f);
    float halfW = c.canvas.x * 0.005f, halfH = c.canvas.y * 0.005f;  // world units

    // The reference width spans 10.8 world units when matching width.
    Vector3 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right.
    s.canvas->rectTransform().GetWorldCorners(corners);
    ExpectNear(corners[0], {-halfW, -halfH});
    ExpectNear(corners[2], {halfW, halfH});
    // Screen pixels count from the top left with y downwards, while world y grows upwards, so
    // pixel (0, 0) has a positive world y.
    ExpectNear(s.canvas->ScreenToWorld({0, 0}), {-halfW, halfH});
    ExpectNear(s.canvas->ScreenToWorld({float(c.w), float(c.h)}), {halfW, -halfH});

    // A badge in the top-right corner, 44 units in from both edges.
    RectTransform& badge = s.Rect("badge", nullptr, {-44, -44}, {210, 234});
    // Setting anchors or pivot leaves the anchored position at (-44, -44), so the badge jumps to
    // the corner instead of keeping its place in the world.
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.GetWorldCorners(corners);
    ExpectNear(corners[2], {halfW - 0.44f, halfH - 0.44f});
    ExpectNear(corners[0], {halfW - 0.44f - 2.10f, halfH - 0.44f - 2.34f});

    // A panel stretched over the canvas with a 44-unit margin.
    RectTransform& panel = s.Rect("panel", nullptr, {}, {});
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetOffsetMin({44, 44});
    panel.SetOffsetMax({-44, -44});
    EXPECT_NEAR(panel.Width(), c.canvas.x - 88, 0.01f);
    EXPECT_NEAR(panel.Height(), c.canvas.y - 88, 0.01f);
    ExpectNear(panel.transform().Position(), {0, 0});
    EXPECT_EQ(panel.OffsetMin(), (Vector2{44, 44}));

    // A bar anchored to the bottom edge, centred, 100 units up.
    RectTransform& bar = s.Rect("bar", nullptr, {0, 100}, {900, 300});
    bar.SetAnchors({0.5f, 0}, {0.5f, 0});
    bar.SetPivot({0.5f, 0});
    ExpectNear(bar.transform().Position(), {0, -halfH + 1.0f});
}

// Matching the width scales the other side by 1080 / w, so 2048 * 1080 / 1536 = 1440. Matching the
// height scales by 1920 / h, so 1536 * 1920 / 2048 = 1440.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScreens,
                         ::testing::Values(ScreenCase{540, 960, false, {1080, 1920}},
                                           ScreenCase{1080, 2340, false, {1080, 2340}},
                                           ScreenCase{1536, 2048, true, {1440, 1920}},
                                           ScreenCase{1536, 2048, false, {1080, 1440}}));

TEST(RectTransformTest, ElementsKeepTheirAnchoredPlaceWhenTheScreenChanges) {
    UITestScene s(1080, 1920);
    RectTransform& top = s.Rect("top", nullptr, {0, -50}, {300, 100});
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_NEAR(top.transform().Position().y, 9.6f - 0.5f, 1e-4f);
    Screen::SetSize(1080, 2340);
    s.Step();  // the layout pass resizes the canvas
    EXPECT_NEAR(s.canvas->rectTransform().Height(), 2340, 0.01f);
    // The anchored position is what stays fixed. The canvas top moves from 960 to 1170 units above
    // the centre, and the element stays 50 below it.
    EXPECT_EQ(top.AnchoredPosition(), (Vector2{0, -50}));
    EXPECT_NEAR(top.transform().Position().y, 11.7f - 0.5f, 1e-4f);
}

TEST(RectTransformTest, WorldMovesAreReadBackAsAnchoredPositions) {
    UITestScene s;
    RectTransform& panel = s.Rect("panel", nullptr, {0, 0}, {600, 600});
    RectTransform& label = s.Rect("label", &panel.gameObject(), {0, 0}, {100, 50});
    label.SetAnchors({0, 0}, {0, 0});  // lower-left corner of the panel
    EXPECT_EQ(label.AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_NEAR(label.transform().Position().x, -3.0f, 1e-4f);

    // Screens place UI at world points ("up by 2 units").
    label.transform().SetPosition({1.0f, 2.0f, 0});
    // World (1, 2) is (100, 200) in canvas units, and the panel's lower-left corner is at (-300,
    // -300), which makes the offset (400, 500).
    EXPECT_NEAR(label.AnchoredPosition().x, 400, 1e-2f);
    EXPECT_NEAR(label.AnchoredPosition().y, 500, 1e-2f);
    // The layout pass must not put the label back where it was before the move.
    s.Step();
    EXPECT_NEAR(label.transform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(label.transform().Position().y, 2.0f, 1e-4f);

    // Growing the panel keeps the label's offset from its anchor corner.
    panel.SetSizeDelta({800, 800});
    EXPECT_NEAR(label.AnchoredPosition().x, 400, 1e-2f);
    // The corner is now at -400, and -400 + 400 = 0.
    EXPECT_NEAR(label.transform().Position().x, 0.0f, 1e-4f);
}

TEST(RectTransformTest, ReparentingKeepsTheWorldPoseOrTheLayout) {
    UITestScene s;
    RectTransform& a = s.Rect("a", nullptr, {-200, 0}, {200, 200});
    RectTransform& b = s.Rect("b", nullptr, {300, 300}, {400, 400});
    RectTransform& item = s.Rect("item", &a.gameObject(), {10, 20}, {50, 50});
    Vector3 world = item.transform().Position();

    item.gameObject().SetParent(&b.gameObject(), true);
    s.Step();
    EXPECT_NEAR(item.transform().Position().x, world.x, 1e-4f);
    EXPECT_NEAR(item.transform().Position().y, world.y, 1e-4f);
    // The item stays at -200 + 10 = -190 on the canvas; measured from b's centre at 300 that is
    // -490.
    EXPECT_NEAR(item.AnchoredPosition().x, -490, 1e-2f);

    item.SetAnchoredPosition({10, 20});
    // Passing false keeps the anchored position and lets the world position change, here to -200 +
    // 10 = -190 units.
    item.gameObject().SetParent(&a.gameObject(), false);
    s.Step();
    EXPECT_EQ(item.AnchoredPosition(), (Vector2{10, 20}));
    EXPECT_NEAR(item.transform().Position().x, -1.9f, 1e-4f);
}

TEST(RectTransformTest, WorldObjectsInsideUiAtScale100KeepTheirWorldSize) {
    UITestScene s;
    RectTransform& slot = s.Rect("slot", nullptr, {100, 200}, {200, 200});
    auto& effect = GameObject::Create("effect", &slot.gameObject());
    // The canvas scales its children by 0.01, which a local scale of 100 cancels out.
    effect.transform.SetLocalScale({100, 100, 100});
    EXPECT_NEAR(effect.transform.LossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(effect.transform.Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(effect.transform.Position().y, 2.0f, 1e-5f);
}

TEST(RectTransformTest, HitTestFollowsRotationAndScale) {
    UITestScene s;
    RectTransform& r = s.Rect("r", nullptr, {0, 0}, {400, 100});
    // The rect reaches 2.0 by 0.5 world units from its centre, and the quarter turn below swaps
    // the two.
    EXPECT_TRUE(r.ContainsWorldPoint({1.9f, 0.4f, 0}));
    EXPECT_FALSE(r.ContainsWorldPoint({0.4f, 1.9f, 0}));
    r.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(r.ContainsWorldPoint({1.9f, 0.4f, 0}));
    EXPECT_TRUE(r.ContainsWorldPoint({0.4f, 1.9f, 0}));
    r.transform().SetLocalScale({1, 0, 1});  // collapsed: hits nothing
    EXPECT_FALSE(r.ContainsWorldPoint({0, 0, 0}));
}
