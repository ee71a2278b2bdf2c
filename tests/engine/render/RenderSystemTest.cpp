/*
 * Draws small scenes offscreen and checks the result by the colour of single pixels. A test places
 * sprites or its own Renderables, calls Frame to step the runtime and read the device back, then
 * compares probes given in world units through At and Near. Draw order and mirroring run as tables
 * of cases, while UI drawing goes through a callback set on the render system. Screenshots and
 * captures are asked for first, drawn by the next Step and looked at only after FinishFrame. The
 * background is (10, 20, 30), so a probe of that colour means nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

namespace engine {
namespace {

// A solid square drawn through the context, for passes and layers.
class TestSquare : public Renderable {
  public:
    Color color = Color::White();
    float half = 1;
    void Draw(RenderContext& ctx) override {
        ctx.DrawRect(transform().World(), Rect::Centered(2 * half, 2 * half), color);
    }
};

// A text label drawn at its object, white, one unit tall.
class TestText : public Renderable {
  public:
    std::string text = "TW";
    void Draw(RenderContext& ctx) override {
        // Half the measured size, to the left and up, puts the middle of the text block on the
        // object's position.
        Vector2 size = ctx.MeasureText(text, 1.f);
        ctx.DrawText(text, 1.f, transform().World(), {-size.x / 2, size.y / 2}, TextAlign::Center,
                     Color::White());
    }
};

// Counts pixels in a half-open box of image coordinates, x1 and y1 left out. All three channels
// must pass 128, so white glyphs count while the dark background and pure red or blue do not.
int BrightPixels(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto p = img.At(x, y);
            if (p.r > 128 && p.g > 128 && p.b > 128) ++n;
        }
    return n;
}

using Scene = RenderTestScene;

TEST_F(Scene, DrawsSpritesAndTextOverTheBackgroundAndWritesAPng) {
    AddSprite("red", {0, 0, 0});
    auto& blue = AddSprite("blue", {-3, 5, 0});
    blue.transform().SetLocalScale({2, 2, 1});
    auto& label = GameObject::Create("Label");
    label.transform.SetPosition({0, -5, 0});
    label.AddComponent<TestText>();

    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 4, -8), 10, 20, 30));
    EXPECT_TRUE(Near(At(img, 0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0.4f, -0.4f), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0.7f, 0), 10, 20, 30));
    EXPECT_TRUE(Near(At(img, -3.9f, 5.9f), 0, 0, 255));  // scaled: 2 units wide
    EXPECT_TRUE(Near(At(img, -4.2f, 5), 10, 20, 30));
    // The label lies around (0, -5): white glyph pixels there, none far to the side.
    EXPECT_GT(BrightPixels(img, 44, 140, 64, 160), 5);
    EXPECT_EQ(BrightPixels(img, 80, 140, 100, 160), 0);

    std::string path =
        (std::filesystem::temp_directory_path() / "tw-render-test-shot.png").string();
    // A file left by an earlier run could otherwise satisfy the checks below.
    std::remove(path.c_str());
    bool written = false;
    // The request only takes effect with a frame: Step draws one, and by the time FinishFrame
    // returns the callback must have set written.
    runtime.Module<RenderSystem>().SaveScreenshot(path, [&](bool ok) { written = ok; });
    runtime.Step(1.0 / 60.0);
    runtime.Module<RenderSystem>().FinishFrame();
    ASSERT_TRUE(written);
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width sits at byte 16 and the height at byte 20.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_EQ(in.gcount(), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    // Joins four bytes, highest first, as PNG stores integers: 0, 0, 0, 108 gives 108.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    std::remove(path.c_str());
}

// Two sprites share the same x and y, so the centre pixel shows which one was drawn last. Each row
// sets sorting order, depth and hierarchy for the pair.
struct OrderCase {
    const char* what;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    bool redUnderBlue;  // red is blue's child (drawn after it in hierarchy order)
    bool redOnTop;
};

// RenderTestScene already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class DrawOrder : public RenderTestScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, PicksTheTopSprite) {
    const OrderCase& c = GetParam();
    SpriteRenderer* red = nullptr;
    SpriteRenderer* blue = nullptr;
    if (c.redUnderBlue) {
        blue = &AddSprite("blue", {0, 0, c.blueZ});
        // A child's position is relative to its parent, so blue's depth is taken off to leave red
        // at redZ in the world.
        red = &AddSprite("red", {0, 0, c.redZ - c.blueZ}, &blue->gameObject());
    } else {
        red = &AddSprite("red", {0, 0, c.redZ});
        blue = &AddSprite("blue", {0, 0, c.blueZ});
    }
    red->sortingOrder = c.redOrder;
    blue->sortingOrder = c.blueOrder;
    Image img = Frame();
    if (c.redOnTop)
        EXPECT_TRUE(Near(At(img, 0, 0), 255, 0, 0)) << c.what;
    else
        EXPECT_TRUE(Near(At(img, 0, 0), 0, 0, 255)) << c.what;
}

// Sorting order decides first, then depth with the smaller z in front, then hierarchy order with
// the later one on top. In the fifth row red is nearer at z -1, yet blue's order 1 beats red's 0,
// so blue shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OrderCase{"later sibling on top", 0, 0, 0, 0, false, false},
                      OrderCase{"higher sorting order on top", 1, 0, 0, 0, false, true},
                      OrderCase{"nearer depth on top", 0, -1, 0, 0, false, true},
                      OrderCase{"farther depth below", 0, 1, 0, 0, false, false},
                      OrderCase{"sorting order beats depth", 0, -1, 1, 0, false, false},
                      OrderCase{"child after its parent", 0, 0, 0, 0, true, true},
                      OrderCase{"sorting order beats hierarchy", -1, 0, 0, 0, true, false}));

struct MirrorCase {
    const char* what;
    const char* sprite;
    Vector3 euler;
    bool flipX, flipY;
    // Colour expected at the first probe point (top or left) as r, g, b.
    int r, g, b;
    Vector2 probe;
};

class Mirroring : public RenderTestScene, public ::testing::WithParamInterface<MirrorCase> {};

// "halves" is red above blue; "sides" is red left of green.
TEST_P(Mirroring, ShowsInPixels) {
    const MirrorCase& c = GetParam();
    auto& r = AddSprite(c.sprite);
    r.transform().SetLocalEulerAngles(c.euler);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, c.probe.x, c.probe.y), c.r, c.g, c.b)) << c.what;
}

// A turn of 90 about z is counterclockwise: the red left half, at (-0.5, 0), moves to (0, -0.5),
// so the probe below the centre finds red. A half turn about y or z and flipX each bring green to
// the left.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mirroring,
    ::testing::Values(
        MirrorCase{"upright", "halves", {0, 0, 0}, false, false, 255, 0, 0, {0, 0.5f}},
        MirrorCase{
            "x turn mirrors vertically", "halves", {180, 0, 0}, false, false, 0, 0, 255, {0, 0.5f}},
        MirrorCase{"x turn keeps left and right",
                   "sides",
                   {180, 0, 0},
                   false,
                   false,
                   255,
                   0,
                   0,
                   {-0.5f, 0}},
        MirrorCase{
            "y turn mirrors sideways", "sides", {0, 180, 0}, false, false, 0, 255, 0, {-0.5f, 0}},
        MirrorCase{"z turn", "sides", {0, 0, 180}, false, false, 0, 255, 0, {-0.5f, 0}},
        MirrorCase{"quarter z turn", "sides", {0, 0, 90}, false, false, 255, 0, 0, {0, -0.5f}},
        MirrorCase{"flip x", "sides", {0, 0, 0}, true, false, 0, 255, 0, {-0.5f, 0}},
        MirrorCase{"flip y", "halves", {0, 0, 0}, false, true, 0, 0, 255, {0, 0.5f}}));

TEST_F(Scene, NonUniformScaleAndTint) {
    auto& wide = AddSprite("red", {0, 3, 0});
    // A one-unit sprite becomes 3 by 0.5 units, covering x up to 1.5 and y from 2.75 to 3.25. The
    // probes at x 1.3 and 1.7 sit on either side of that edge, and y 3.4 lies above the sprite.
    wide.transform().SetLocalScale({3, 0.5f, 1});
    auto& faded = AddSprite("red", {0, -3, 0});
    // Half of 255 plus half of 10 is about 133 for red, and green and blue fall to half the
    // background, 10 and 15.
    faded.color = Color(1, 1, 1, 0.5f);
    auto& tinted = AddSprite("frame", {3, 0, 0});
    tinted.color = Color(0, 1, 0, 1);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 1.3f, 3), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 1.7f, 3), 10, 20, 30));
    EXPECT_TRUE(Near(At(img, 0, 3.4f), 10, 20, 30));
    EXPECT_TRUE(Near(At(img, 0, -3), 133, 10, 15, 16));  // half red over the background
    EXPECT_TRUE(Near(At(img, 3, 0), 0, 255, 0));         // white middle tinted green
}

// Slicing stretches the middle and leaves the borders at their own size; tiling repeats the whole
// picture.
TEST_F(Scene, SlicedKeepsBordersAndTiledRepeats) {
    auto& sliced = AddSprite("frame", {0, 4, 0});
    sliced.drawMode = SpriteDrawMode::Sliced;
    // The frame spans x -3 to 3 and y 3 to 5, so x -2.95 is inside the 0.2 border and -2.6 is
    // already past it.
    sliced.size = {6, 2};
    auto& tiled = AddSprite("sides", {0, -4, 0});
    tiled.drawMode = SpriteDrawMode::Tiled;
    tiled.size = {4, 1};
    Image img = Frame();
    // The 20 px border stays 0.2 units wide at both ends of a 6-unit frame.
    EXPECT_TRUE(Near(At(img, -2.95f, 4), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, -2.6f, 4), 255, 255, 255));
    EXPECT_TRUE(Near(At(img, 2.95f, 4), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0, 4.95f), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0, 4), 255, 255, 255));
    // A 2-unit tile (red | green) twice across 4 units.
    EXPECT_TRUE(Near(At(img, -1.5f, -4), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, -0.5f, -4), 0, 255, 0));
    EXPECT_TRUE(Near(At(img, 0.5f, -4), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 1.5f, -4), 0, 255, 0));
    EXPECT_TRUE(Near(At(img, 2.5f, -4), 10, 20, 30));
}

TEST_F(Scene, SlicedPartsMeetWithoutSeamsAtFractionalPlaces) {
    // Slice edges landing mid-pixel must not let the background through between the parts.
    const Vector3 places[] = {{0.03f, 0.07f, 0}, {0.15f, -0.04f, 0}, {-0.26f, 0.33f, 0}};
    for (const Vector3& at : places) {
        auto& sliced = AddSprite("frame", at);
        sliced.drawMode = SpriteDrawMode::Sliced;
        sliced.size = {6.13f, 2.09f};
        Image img = Frame();
        // Rounds inward and drops one more pixel, since an outer edge pixel may be partly
        // background. At x 0.03 the edges fall at 23.65 and 84.95, so columns 25 to 83 are
        // checked.
        int left = static_cast<int>(std::ceil(54 + (at.x - 3.065f) * 10)) + 1;
        int right = static_cast<int>(std::floor(54 + (at.x + 3.065f) * 10)) - 1;
        int top = static_cast<int>(std::ceil(96 - (at.y + 1.045f) * 10)) + 1;
        int bottom = static_cast<int>(std::floor(96 - (at.y - 1.045f) * 10)) - 1;
        // The middle row crosses both upright seams and the middle column both level ones.
        int midY = static_cast<int>(96 - at.y * 10), midX = static_cast<int>(54 + at.x * 10);
        for (int x = left; x <= right; ++x)
            EXPECT_FALSE(Near(img.At(x, midY), 10, 20, 30, 4)) << "column " << x;
        for (int y = top; y <= bottom; ++y)
            EXPECT_FALSE(Near(img.At(midX, y), 10, 20, 30, 4)) << "row " << y;
        // Objects stay in the runtime between rounds, so this one is hidden before the next sprite
        // is drawn.
        sliced.gameObject().SetActive(false);
    }
}

TEST_F(Scene, DisabledAndInactiveRenderersAreNotDrawn) {
    auto& off = AddSprite("red", {-2, 0, 0});
    off.SetEnabled(false);
    auto& hidden = AddSprite("red", {2, 0, 0});
    hidden.gameObject().SetActive(false);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, -2, 0), 10, 20, 30));
    EXPECT_TRUE(Near(At(img, 2, 0), 10, 20, 30));
}

TEST_F(Scene, UiLayerDrawsAfterTheWorldInHierarchyOrder) {
    auto& world = AddSprite("red");
    world.sortingOrder = 1000;
    auto& a = GameObject::Create("A").AddComponent<TestSquare>();
    a.layer = RenderLayer::UI;
    a.sortingOrder = 5;  // ignored: the UI goes by sibling order
    a.color = Color(0, 1, 0, 1);
    a.half = 0.3f;
    // A nearer depth would win in the world layer, but must not lift A over B here.
    a.transform().SetLocalPosition({0, 0, -5});
    auto& b = GameObject::Create("B").AddComponent<TestSquare>();
    b.layer = RenderLayer::UI;
    b.color = Color(0, 0, 1, 1);
    b.half = 0.2f;
    Image img = Frame();
    // The shapes are nested, with edges at 0.2, 0.3 and 0.5 units, so each probe sees another
    // layer.
    EXPECT_TRUE(Near(At(img, 0, 0), 0, 0, 255));
    EXPECT_TRUE(Near(At(img, 0.25f, 0), 0, 255, 0));
    EXPECT_TRUE(Near(At(img, 0.45f, 0), 255, 0, 0));

    // A UI pass takes over the UI entirely and still comes after the world.
    int calls = 0;
    runtime.Module<RenderSystem>().SetUIPass([&](RenderContext& ctx) {
        ++calls;
        ctx.DrawRect(Affine{}, Rect::Centered(0.2f, 0.2f), Color(1, 1, 0, 1));
    });
    img = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(At(img, 0, 0), 255, 255, 0));
    EXPECT_TRUE(Near(At(img, 0.25f, 0), 255, 0, 0));
}

TEST_F(Scene, ClipsToPushedRectangles) {
    runtime.Module<RenderSystem>().SetUIPass([](RenderContext& ctx) {
        // In pixels: the square spans columns 44 to 63, and only those from 54 on may be drawn.
        ctx.PushClip({54, 0, 54, 192});  // right half of the screen
        ctx.DrawRect(Affine{}, Rect::Centered(2, 2), Color(1, 1, 1, 1));
        ctx.PopClip();
    });
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 0.5f, 0), 255, 255, 255));
    EXPECT_TRUE(Near(At(img, -0.5f, 0), 10, 20, 30));
}

TEST_F(Scene, CaptureReadsTheFinishedFrame) {
    AddSprite("blue");
    Image got;
    auto& render = runtime.Module<RenderSystem>();
    render.CaptureFrame([&](const Image& img) { got = img; });
    runtime.Step(1.0 / 60.0);
    render.FinishFrame();
    ASSERT_EQ(got.width, kWidth);
    ASSERT_EQ(got.height, kHeight);
    // Three bytes a pixel with no row padding: 62208 in all.
    ASSERT_EQ(got.rgb.size(), static_cast<size_t>(kWidth * kHeight * 3));
    EXPECT_TRUE(Near(At(got, 0, 0), 0, 0, 255));
    EXPECT_TRUE(Near(At(got, 3, 3), 10, 20, 30));
}

TEST_F(Scene, CjkTextIsDrawn) {
    auto& label = GameObject::Create("Label").AddComponent<TestText>();
    label.text = "你好";
    Image img = Frame();
    EXPECT_GT(BrightPixels(img, 34, 86, 74, 106), 10);
}

TEST_F(Scene, TextMeasuresGrowWithContent) {
    RenderContext ctx(*device, runtime.Module<RenderSystem>().CurrentView(),
                      runtime.Module<TextCache>());
    Vector2 hi = ctx.MeasureText("Hi", 90);
    Vector2 hello = ctx.MeasureText("Hello", 90);
    Vector2 twoLines = ctx.MeasureText("Hello\nHi", 90);
    Vector2 bigger = ctx.MeasureText("Hi", 180);
    EXPECT_GT(hi.x, 0);
    EXPECT_GT(hello.x, hi.x);
    // A block is as wide as its widest line, and its height grows with the number of lines.
    EXPECT_FLOAT_EQ(twoLines.x, hello.x);
    EXPECT_NEAR(twoLines.y, 2 * hello.y, 1);
    EXPECT_NEAR(bigger.x, 2 * hi.x, hi.x * 0.1f);
    EXPECT_GT(ctx.MeasureText("日本語", 90).x, 0);
    EXPECT_EQ(ctx.MeasureText("", 90).x, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A turned child under a stretched parent is no longer a rectangle on screen.
TEST_F(Scene, SkewedShapesAreDrawnAsTriangles) {
    auto& parent = GameObject::Create("Stretch");
    parent.transform.SetLocalScale({3, 1, 1});
    auto& r = AddSprite("red", {}, &parent);
    r.transform().SetLocalEulerAngles({0, 0, 45});
    Image img = Frame();
    // The diamond reaches ±2.12 units along x at its middle but only ±0.7 along y.
    EXPECT_TRUE(Near(At(img, 0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 1.8f, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0, 0.6f), 255, 0, 0));
    // Inside the diamond's bounding box but outside the diamond: 1.8 / 2.12 + 0.5 / 0.71 is about
    // 1.55, over 1.
    EXPECT_TRUE(Near(At(img, 1.8f, 0.5f), 10, 20, 30));
    EXPECT_TRUE(Near(At(img, 0, 0.85f), 10, 20, 30));
}

TEST_F(Scene, OnDemandDrawsOnlyCapturedFrames) {
    auto& render = runtime.Module<RenderSystem>();
    render.SetDrawOnDemand(true);
    AddSprite("blue");
    // With no capture pending, stepping must leave the drawn count at 0; the capture below then
    // brings exactly one frame.
    for (int i = 0; i < 5; ++i) {
        runtime.Step(1.0 / 60.0);
        render.FinishFrame();
    }
    EXPECT_EQ(render.DrawnFrames(), 0);
    Image got;
    render.CaptureFrame([&](const Image& img) { got = img; });
    runtime.Step(1.0 / 60.0);
    render.FinishFrame();
    EXPECT_EQ(render.DrawnFrames(), 1);
    EXPECT_TRUE(Near(At(got, 0, 0), 0, 0, 255));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Scene, UiRootSubtreesAreLeftToTheUiPass) {
    auto& canvas = GameObject::Create("Canvas");
    auto& effect = AddSprite("red", {}, &canvas);
    effect.sortingOrder = 50;
    auto& render = runtime.Module<RenderSystem>();
    // Marks Canvas as a UI root, so its subtree is left out of the world pass and the callback
    // below collects and draws it.
    render.SetUIRootTest([](const GameObject& go) { return go.name == "Canvas"; });
    std::vector<Renderable*> drawnByUi;
    render.SetUIPass([&](RenderContext& ctx) {
        auto& blue = *SpriteCache::Load("blue");
        // The panel is 2 units wide and the effect 1, so blue still shows at x 0.8.
        ctx.DrawSprite(blue, Affine{}, Rect::Centered(2, 2), Color::White());
        drawnByUi.clear();
        RenderSystem::Collect(canvas, drawnByUi);
        for (Renderable* r : drawnByUi) r->Draw(ctx);  // the effect on top of the panel
    });
    Image img = Frame();
    ASSERT_EQ(drawnByUi.size(), 1u);
    EXPECT_EQ(render.LastDrawnCount(), 0);  // nothing from the world pass
    EXPECT_TRUE(Near(At(img, 0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(At(img, 0.8f, 0), 0, 0, 255));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Text three units tall at the origin, plain or with a blue rim.
class RimmedText : public Renderable {
  public:
    bool rim = false;
    void Draw(RenderContext& ctx) override {
        Vector2 size = ctx.MeasureText("HI", 3.f);
        // Both branches start at the same point, so the two frames can be compared pixel by pixel.
        Vector2 at{-size.x / 2, size.y / 2};
        if (rim)
            ctx.DrawTextOutlined("HI", 3.f, transform().World(), at, TextAlign::Left,
                                 Color::White(), Color(0, 0, 1, 1), 0.3f);
        else
            ctx.DrawText("HI", 3.f, transform().World(), at, TextAlign::Left, Color::White());
    }
};

TEST_F(Scene, OutlinedTextKeepsItsFillInPlaceInsideARim) {
    auto& label = GameObject::Create("Label").AddComponent<RimmedText>();
    Image plain = Frame();
    label.rim = true;
    Image rimmed = Frame();
    int white = 0, stillWhite = 0, blue = 0, blueInPlain = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            auto p = plain.At(x, y), r = rimmed.At(x, y);
            bool pw = p.r > 200 && p.g > 200 && p.b > 200;
            bool rb = r.b > 200 && r.r < 60 && r.g < 60;
            if (pw) ++white;
            // Blue is left out, since the rim is strong in it too; red and green tell white from
            // rim.
            if (pw && r.r > 200 && r.g > 200) ++stillWhite;
            if (rb) ++blue;
            if (rb && pw) ++blueInPlain;
        }
    // The checks below are shares of this count, so it has to be large enough to mean something.
    ASSERT_GT(white, 30);
    EXPECT_GT(stillWhite, white * 8 / 10);
    EXPECT_GT(blue, white / 2);
    EXPECT_EQ(blueInPlain, 0);
}

}  // namespace
}  // namespace engine
