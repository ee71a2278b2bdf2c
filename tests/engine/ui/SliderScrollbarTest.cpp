#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

using namespace engine;
using uitest::UITestScene;

namespace {

// A 400-unit bar at the canvas centre, horizontal or vertical; reference units are pixels.
struct Bar {
    UITestScene s;
    UIImage* bar = nullptr;
    RectTransform* handle = nullptr;

    explicit Bar(bool horizontal) {
        bar = &s.Image("bar", nullptr, {0, 0}, horizontal ? Vector2{400, 40} : Vector2{40, 400});
        handle = &s.Rect("handle", &bar->gameObject(), {0, 0}, {0, 0});
    }
    // The canvas point at fraction t from the bar's left (or bottom) end.
    static Vector2 Along(bool horizontal, float t) {
        const float at = -200 + 400 * t;
        return horizontal ? Vector2{at, 0} : Vector2{0, at};
    }
    static float Lo(const RectTransform& r, bool horizontal) {
        return horizontal ? r.AnchorMin().x : r.AnchorMin().y;
    }
    static float Hi(const RectTransform& r, bool horizontal) {
        return horizontal ? r.AnchorMax().x : r.AnchorMax().y;
    }
};

struct DirectionCase {
    int direction;  // Slider::Direction / Scrollbar::Direction, which share their order
    bool horizontal;
    bool reversed;
};

const DirectionCase kDirections[] = {
    {0, true, false},   // left to right
    {1, true, true},    // right to left
    {2, false, false},  // bottom to top
    {3, false, true},   // top to bottom
};

TEST(SliderTest, ReversedDirectionsFillFromTheFarEndAndAPressReadsFromThere) {
    for (const auto& c : kDirections) {
        SCOPED_TRACE(c.direction);
        Bar b(c.horizontal);
        auto& fill = b.s.Rect("fill", &b.bar->gameObject(), {0, 0}, {0, 0});
        auto& slider = b.bar->gameObject().AddComponent<Slider>();
        slider.direction = static_cast<Slider::Direction>(c.direction);
        slider.fillRect = &fill;
        slider.handleRect = b.handle;
        slider.SetMinValue(10);
        slider.SetMaxValue(30);
        slider.SetValue(15);  // a quarter of the way
        b.s.Step();
        EXPECT_FLOAT_EQ(Bar::Lo(fill, c.horizontal), c.reversed ? 0.75f : 0.f);
        EXPECT_FLOAT_EQ(Bar::Hi(fill, c.horizontal), c.reversed ? 1.f : 0.25f);
        EXPECT_FLOAT_EQ(Bar::Lo(*b.handle, c.horizontal), c.reversed ? 0.75f : 0.25f);

        // A press a quarter of the way from the left or bottom end.
        b.s.Tap(b.s.ScreenOf(Bar::Along(c.horizontal, 0.25f)));
        EXPECT_NEAR(slider.Value(), c.reversed ? 25.f : 15.f, 1e-3f);
        slider.wholeNumbers = true;
        b.s.Tap(b.s.ScreenOf(Bar::Along(c.horizontal, 0.6f)));
        EXPECT_EQ(slider.Value(), c.reversed ? 18.f : 22.f);
    }
}

TEST(ScrollbarTest, ReversedDirectionsPlaceTheHandleFromTheFarEndAndDragsMoveItForward) {
    for (const auto& c : kDirections) {
        SCOPED_TRACE(c.direction);
        Bar b(c.horizontal);
        auto& bar = b.bar->gameObject().AddComponent<Scrollbar>();
        bar.direction = static_cast<Scrollbar::Direction>(c.direction);
        bar.handleRect = b.handle;
        bar.SetSize(0.2f);
        bar.SetValue(0.25f);
        b.s.Step();
        // The handle takes a fifth of the bar and travels the other four fifths.
        EXPECT_FLOAT_EQ(Bar::Lo(*b.handle, c.horizontal), c.reversed ? 0.6f : 0.2f);
        EXPECT_FLOAT_EQ(Bar::Hi(*b.handle, c.horizontal), c.reversed ? 0.8f : 0.4f);

        // Grab a half-bar handle at value 0 and move it 50 units (a quarter of its travel)
        // away from its start, whichever end that is; the first 30 start the drag.
        bar.SetSize(0.5f);
        bar.SetValue(0);
        b.s.Step();
        const float start = c.reversed ? 0.75f : 0.25f;
        const float sign = c.reversed ? -1.f : 1.f;
        Vector2 p = Bar::Along(c.horizontal, start);
        b.s.Down(b.s.ScreenOf(p));
        Vector2 q = p;
        for (float moved : {30.f, 80.f}) {
            q = p;
            (c.horizontal ? q.x : q.y) += sign * moved;
            b.s.MoveTo(b.s.ScreenOf(q));
        }
        b.s.Up(b.s.ScreenOf(q));
        EXPECT_NEAR(bar.Value(), 0.25f, 1e-3f);
    }
}

TEST(ScrollbarTest, StepsRoundToTheNearestOfTheirEvenlySpacedValues) {
    const struct {
        int steps;
        float set;
        float expected;
    } cases[] = {
        {0, 0.3f, 0.3f}, {1, 0.3f, 0.3f}, {2, 0.3f, 0.f},  {2, 0.6f, 1.f},    {5, 0.3f, 0.25f},
        {5, 0.4f, 0.5f}, {5, 1.7f, 1.f},  {5, -0.2f, 0.f}, {11, 0.34f, 0.3f},
    };
    for (const auto& c : cases) {
        Bar b(true);
        auto& bar = b.bar->gameObject().AddComponent<Scrollbar>();
        bar.handleRect = b.handle;
        bar.numberOfSteps = c.steps;
        bar.SetValue(c.set);
        EXPECT_NEAR(bar.Value(), c.expected, 1e-6f) << c.steps << " steps, " << c.set;
    }
}

}  // namespace
