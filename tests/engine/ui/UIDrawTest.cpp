/*
 * Renders small UI scenes offscreen and judges them by the red channel of a few pixels. Each test
 * builds boxes under the fixture's canvas, calls Frame to step the runtime once and read the
 * picture back, then samples it with Red. A test that changes a graphic must call Frame again,
 * because an Image holds the pixels of the frame it was read from. Colours are chosen so that red
 * alone tells which graphic is on top: green, blue and the black background all have none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

// Draws the UI into a 108×192 offscreen frame: 10 pixels per world unit, one pixel per ten
// reference units, origin at pixel (54, 96).
struct UIDrawTest : ::testing::Test {
    Runtime rt;
    std::unique_ptr<RenderDevice> device;
    GameObject* canvas = nullptr;

    void SetUp() override {
        device = RenderDevice::CreateOffscreen(108, 192);
        ASSERT_TRUE(device);
        Screen::SetSize(108, 192);
        rt.Module<RenderSystem>().Attach(device.get());
        // A black background reads as zero red, so a low sample means that nothing red was drawn
        // there.
        GameObject::Create("Main Camera").AddComponent<Camera>().backgroundColor = Color::Black();
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // A null parent puts the box on the canvas. Creation order matters: of two boxes under one
    // parent, the later one is the later sibling and draws over the earlier.
    UIImage& Box(GameObject* parent, Vector2 pos, Vector2 size, Color c) {
        auto& go = GameObject::Create("box", parent ? parent : canvas);
        auto& r = go.AddComponent<RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        auto& img = go.AddComponent<UIImage>();
        img.color = c;
        return img;
    }
    Image Frame() {
        rt.Step(1 / 60.0);
        Image img;
        EXPECT_TRUE(device->ReadPixels(img));
        return img;
    }
    // Red channel under a canvas point (reference units from the centre).
    static int Red(const Image& img, float x, float y) {
        // Canvas y points up and pixel rows count down, hence the minus. The point (150, 150)
        // reads pixel (54 + 15, 96 - 15) = (69, 81).
        return img.At(static_cast<int>(54 + x / 10), static_cast<int>(96 - y / 10)).r;
    }
};

}  // namespace

TEST_F(UIDrawTest, FilledBarDrawsOnlyItsShare) {
    auto& bar = Box(nullptr, {0, 0}, {400, 100}, Color(1, 0, 0));
    bar.type = UIImage::Type::Filled;
    bar.fillMethod = UIImage::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    // The bar spans x from -200 to 200, so at half fill it ends at 0: the sample at -150 is red
    // and the one at 150 is background.
    Image img = Frame();
    EXPECT_GT(Red(img, -150, 0), 200);
    EXPECT_LT(Red(img, 150, 0), 50);
    bar.fillMethod = UIImage::FillMethod::Radial360;
    bar.fillAmount = 0.25f;  // from the bottom, clockwise: the lower-left quarter
    img = Frame();
    EXPECT_GT(Red(img, -150, -30), 200);
    EXPECT_LT(Red(img, 150, -30), 50);
    EXPECT_LT(Red(img, -150, 30), 50);
}

TEST_F(UIDrawTest, LaterSiblingsDrawOnTopAndFadedGraphicsVanish) {
    Box(nullptr, {0, 0}, {400, 400}, Color(1, 0, 0));
    auto& top = Box(nullptr, {0, 0}, {200, 200}, Color(0, 1, 0));
    Image img = Frame();
    EXPECT_LT(Red(img, 0, 0), 50);
    // (150, 150) lies outside the green box, which ends at 100, but inside the red one, which ends
    // at 200.
    EXPECT_GT(Red(img, 150, 150), 200);
    top.SetAlpha(0);
    img = Frame();
    EXPECT_GT(Red(img, 0, 0), 200);
}

TEST_F(UIDrawTest, CanvasGroupFadesItsWholeSubtree) {
    auto& panel = Box(nullptr, {0, 0}, {400, 400}, Color(1, 0, 0));
    Box(&panel.gameObject(), {0, 0}, {100, 100}, Color(1, 0, 0));
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    // The alpha applies to each graphic and not to the flattened group. The panel gives 255 × 0.5
    // = 128 over black, and the child on top gives 128 + 128 × 0.5, about 191.
    group.alpha = 0.5f;
    Image img = Frame();
    EXPECT_NEAR(Red(img, 150, 150), 128, 12);  // half over black
    EXPECT_NEAR(Red(img, 0, 0), 191, 12);      // two halves stacked
    group.alpha = 0;
    img = Frame();
    EXPECT_LT(Red(img, 0, 0), 10);
}

TEST_F(UIDrawTest, ScrollViewClipsItsContent) {
    // The view itself has zero alpha, so the red can only come from its child. The viewport covers
    // y from 400 to 600, while the child covers 0 to 1000, so the dark samples at 650 and 350 are
    // content that was clipped.
    auto& view = Box(nullptr, {0, 500}, {600, 200}, Color(0, 0, 0, 0));
    view.gameObject().AddComponent<ScrollRect>();
    Box(&view.gameObject(), {0, 0}, {600, 1000}, Color(1, 0, 0));
    Image img = Frame();
    EXPECT_GT(Red(img, 0, 500), 200);
    EXPECT_GT(Red(img, 0, 590), 200);
    EXPECT_LT(Red(img, 0, 650), 50);   // above the viewport
    EXPECT_LT(Red(img, 0, 350), 50);   // below it
    EXPECT_LT(Red(img, 0, -200), 50);  // far below, where the content would reach
}

TEST_F(UIDrawTest, WorldSpritesInsideTheUiDrawOnceInHierarchyOrderAndClipped) {
    Resources::SetRoots({std::string(TW_FIXTURES_DIR) + "/render"});
    Resources::ClearCache();
    auto& view = Box(nullptr, {0, 0}, {400, 400}, Color(0, 0, 1));
    view.gameObject().AddComponent<ScrollRect>();
    // A 1-unit red sprite at scale 100 under the canvas covers 100 reference units.
    auto& fx = GameObject::Create("effect", &view.gameObject());
    fx.transform.SetLocalScale({100, 100, 100});
    fx.transform.SetLocalPosition({0, 0, 0});
    fx.AddComponent<SpriteRenderer>().SetSprite("red");
    auto& cover = Box(nullptr, {0, 0}, {50, 50}, Color(0, 1, 0));  // a later sibling on top
    Image img = Frame();
    // (40, 40) is within the sprite, which reaches 50, but beyond the cover, which reaches 25. The
    // centre lies under the green cover.
    EXPECT_GT(Red(img, 40, 40), 200);
    EXPECT_LT(Red(img, 0, 0), 50);
    cover.SetAlpha(0);
    // The sprite now spans y from 150 to 250 and the viewport ends at 200, so 170 stays red and
    // 230 is cut off.
    fx.transform.SetLocalPosition({0, 200, 0});  // half out of the viewport's top edge
    img = Frame();
    EXPECT_GT(Red(img, 0, 170), 200);
    EXPECT_LT(Red(img, 0, 230), 50);
    // The roots and the cache are global and TearDown does not touch them, so the test puts them
    // back itself.
    Resources::SetRoots(Resources::DefaultRoots());
    Resources::ClearCache();
}
