/*
 * Runs OpenCloseAnimation through complete, interrupted and delayed toggles, counting time in
 * frames of a sixtieth of a second. IsOpen keeps its old value until an animation ends, so the
 * tests read it both midway and afterwards. Snap sets the starting state, and SetState changes the
 * state alone, without moving the object.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OpenCloseAnimation.h"

using namespace engine;
using uitest::UITestScene;

TEST(OpenCloseAnimationTest, ToggleOpensThenClosesAndReportsOnlyFinishedStates) {
    UITestScene s;
    auto& rt = s.Rect("panel", nullptr, {0, -1500}, {900, 300});
    auto& anim = rt.gameObject().AddComponent<OpenCloseAnimation>();
    anim.duration = 0.5f;
    anim.ease = "Linear";
    anim.animatePosition = true;
    anim.closedPosition = {0, -1500};
    anim.openPosition = {0, 450};
    anim.animateAlpha = true;
    std::vector<bool> finished;
    anim.onFinished = [&](bool open) { finished.push_back(open); };
    anim.Snap(false);
    anim.deactivateWhenClosed = true;

    anim.Toggle();
    s.Step(15);  // a quarter second: half way
    EXPECT_FALSE(anim.IsOpen());
    // Half of the 1950-unit way: -1500 + 975 = -525.
    EXPECT_NEAR(rt.AnchoredPosition().y, -525, 1);
    EXPECT_NEAR(rt.gameObject().GetComponent<CanvasGroup>()->alpha, 0.5f, 0.02f);
    s.Step(15);
    EXPECT_TRUE(anim.IsOpen());
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{0, 450}));

    anim.Toggle();
    s.Step(10);
    EXPECT_TRUE(anim.IsOpen());  // still open while closing
    anim.Toggle();               // turned back midway
    s.Step(10);
    EXPECT_TRUE(anim.IsOpen());
    // The interrupted close reports nothing. The second true has arrived within ten frames, so
    // turning back takes no longer than the time already spent closing, rather than the full 30
    // frames.
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));

    anim.Toggle();
    s.Step(31);
    EXPECT_FALSE(anim.IsOpen());
    EXPECT_FALSE(rt.gameObject().ActiveSelf());
    anim.Toggle();  // shows the object again and opens
    EXPECT_TRUE(rt.gameObject().ActiveSelf());
    s.Step(31);
    EXPECT_TRUE(anim.IsOpen());
}

TEST(OpenCloseAnimationTest, SettingTheStateMakesTheNextTogglePlayTheOtherWay) {
    UITestScene s;
    auto& rt = s.Rect("slot", nullptr, {0, 0}, {100, 100});
    auto& anim = rt.gameObject().AddComponent<OpenCloseAnimation>();
    anim.duration = 0.2f;
    anim.delay = 0.1f;
    anim.animateScale = true;
    anim.Snap(true);
    anim.SetState(false);  // marked closed, still at the open pose
    EXPECT_EQ(rt.transform().LocalScale(), (Vector3{1, 1, 1}));
    anim.Toggle();
    s.Step(5);  // within the delay
    EXPECT_FALSE(anim.IsOpen());
    // Delay and duration together take 6 + 12 = 18 frames; this brings the total to 20.
    s.Step(15);
    EXPECT_TRUE(anim.IsOpen());
}
