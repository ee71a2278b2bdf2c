#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/render/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using uitest::UITestScene;

namespace {

// A 600×400 vertical list of ten 100-unit rows (1000 units of content) at the screen centre.
struct ScrollRectTest : ::testing::Test {
    UITestScene s;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* row2 = nullptr;
    int begins = 0, drags = 0, ends = 0;
    float beforeRelease = 0;

    void SetUp() override {
        auto& list = s.Image("list", nullptr, {0, 0}, {600, 400});
        scroll = &list.gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &s.Rect("content", &list.gameObject(), {0, 0}, {0, 1000});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        content->gameObject().AddComponent<VerticalLayoutGroup>().childControlWidth = true;
        for (int i = 0; i < 10; ++i) {
            auto& row = s.Image("row" + std::to_string(i), &content->gameObject(), {}, {600, 100});
            if (i == 2) row2 = &row.gameObject().AddComponent<Button>();
        }
        scroll->content = content;
        scroll->onBeginDrag = [this](const PointerEventData&) { ++begins; };
        scroll->onDrag = [this](const PointerEventData&) { ++drags; };
        scroll->onEndDrag = [this](const PointerEventData&) { ++ends; };
        s.Step();
    }

    float Y() const { return content->AnchoredPosition().y; }
    // Drags from the list centre by dy screen pixels per frame (negative = finger up).
    void Drag(float dy, int frames) {
        Vector2 p = s.ScreenOf({0, 0});
        s.Down(p);
        for (int i = 0; i < frames; ++i) {
            p.y += dy;
            s.MoveTo(p);
        }
        beforeRelease = Y();
        s.Up(p);
    }
};

}  // namespace

TEST_F(ScrollRectTest, RowsOutsideTheViewportTakeNoHits) {
    // Row 5 lies below the viewport's bottom edge, inside the content.
    EXPECT_TRUE(s.es->RaycastAll(s.ScreenOf({0, -350})).empty());
    auto hits = s.es->RaycastAll(s.ScreenOf({0, 150}));
    ASSERT_EQ(hits.size(), 2u);  // the row, then the list's own background
    EXPECT_EQ(hits[0].gameObject->name, "row0");
}

TEST_F(ScrollRectTest, ViewportClipInScreenPixels) {
    View view;  // the reference screen: 1080×1920, half height 9.6
    Vector3 c[4];
    scroll->ViewRect().GetWorldCorners(c);
    Rect box{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    EXPECT_EQ(UIModule::WorldBoxToPixels(view, box), (PixelRect{240, 760, 600, 400}));
    view.width = 540;
    view.height = 960;
    EXPECT_EQ(UIModule::WorldBoxToPixels(view, box), (PixelRect{120, 380, 300, 200}));
}

TEST_F(ScrollRectTest, DragMovesContentThenInertiaCarriesItAndElasticityStopsAtTheEnd) {
    int clicks = 0;
    row2->AddListener([&] { ++clicks; });
    Drag(-30, 10);
    EXPECT_EQ(begins, 1);
    EXPECT_GE(drags, 9);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(clicks, 0);  // the drag took the press away from the row under the finger
    // The pointer moved 300; the first 30 started the drag.
    EXPECT_NEAR(beforeRelease, 270, 1);
    float atRelease = Y();
    EXPECT_GT(atRelease, beforeRelease);  // gliding from the release frame on
    EXPECT_GT(scroll->velocity.y, 1000);

    s.Step();
    EXPECT_GT(Y(), atRelease);  // still gliding
    float peak = 0;
    for (int i = 0; i < 300; ++i) {
        s.Step();
        peak = std::max(peak, Y());
    }
    EXPECT_GT(peak, 600);  // overshoots the end a little...
    EXPECT_LT(peak, 800);
    EXPECT_NEAR(Y(), 600, 1);  // ...and settles on it
    EXPECT_EQ(scroll->velocity.y, 0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01f);
}

TEST_F(ScrollRectTest, PullingPastTheStartStretchesLessAndSpringsBack) {
    Drag(20, 10);  // finger down by 200
    EXPECT_LT(Y(), -20);
    EXPECT_GT(Y(), -170);  // rubber band: less than the finger's travel
    s.Step(120);
    EXPECT_NEAR(Y(), 0, 1);
}

TEST_F(ScrollRectTest, NormalizedPositionAndScrollbarStayInStep) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 600, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 300, 1e-3f);

    auto& barRt = s.Rect("bar", nullptr, {400, 0}, {20, 400});
    auto& handle = s.Rect("handle", &barRt.gameObject(), {0, 0}, {0, 0});
    auto& bar = barRt.gameObject().AddComponent<Scrollbar>();
    bar.direction = Scrollbar::Direction::BottomToTop;
    bar.handleRect = &handle;
    scroll->verticalScrollbar = &bar;
    s.Step();
    EXPECT_NEAR(bar.Size(), 0.4f, 1e-4f);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(handle.AnchorMin().y, 0.3f, 1e-4f);
    EXPECT_NEAR(handle.AnchorMax().y, 0.7f, 1e-4f);

    bar.SetValue(1);  // the bar drives the view back to the top
    EXPECT_NEAR(Y(), 0, 1e-3f);
    s.Step();
    EXPECT_NEAR(bar.Value(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, VerticalScrollingOffIgnoresDrags) {
    scroll->vertical = false;
    Drag(-30, 10);
    s.Step(10);
    EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, MathHelpers) {
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(0, 400), 0);
    EXPECT_NEAR(ScrollRect::RubberDelta(400, 400), 400 * (1 - 1 / 1.55f), 1e-3f);
    EXPECT_NEAR(ScrollRect::RubberDelta(-400, 400), -400 * (1 - 1 / 1.55f), 1e-3f);
    float v = 0, x = 0;
    for (int i = 0; i < 120; ++i) x = ScrollRect::SmoothDamp(x, 100, v, 0.1f, 1 / 60.f);
    EXPECT_NEAR(x, 100, 0.01f);
    v = 0;
    float once = ScrollRect::SmoothDamp(0, 100, v, 0.1f, 1 / 60.f);
    EXPECT_GT(once, 0);
    EXPECT_LT(once, 100);
}

TEST_F(ScrollRectTest, DraggingTheScrollbarHandleScrollsTheList) {
    auto& barImg = s.Image("bar", nullptr, {400, 0}, {20, 400});
    auto& handle = s.Image("handle", &barImg.gameObject(), {0, 0}, {0, 0});
    handle.rectTransform().SetAnchors({0, 0}, {1, 1});
    auto& bar = barImg.gameObject().AddComponent<Scrollbar>();
    bar.direction = Scrollbar::Direction::BottomToTop;
    bar.handleRect = &handle.rectTransform();
    scroll->verticalScrollbar = &bar;
    s.Step();
    ASSERT_NEAR(bar.Value(), 1, 1e-4f);  // the list shows its top
    // The handle fills the top 40% of the bar; grab its middle and pull it down 120 units.
    Vector2 p = s.ScreenOf({400, 120});
    s.Down(p);
    for (int i = 0; i < 6; ++i) {
        p.y += 20;
        s.MoveTo(p);
    }
    s.Up(p);
    // 240 units of travel for the whole range; the first 20 started the drag.
    EXPECT_NEAR(bar.Value(), 1 - 100.f / 240, 0.01f);
    EXPECT_NEAR(Y(), 600 * (100.f / 240), 3);
    EXPECT_EQ(begins, 0);  // the list itself was not dragged
}
