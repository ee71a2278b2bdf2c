/*
 * Checks when tweens start, advance, loop and complete, by stepping the fixture's runtime a
 * counted number of frames and comparing values with ones worked out by hand. A test sets up its
 * tweens first and then calls Frames, since creating a tween moves nothing until a step runs. At
 * 60 frames a second, 30 frames are half of a one-second tween, which is where many of the checks
 * sit. Most values live in locals that the getter and setter lambdas capture by reference, so they
 * must outlive the stepping.
 */
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/AnimationCurve.h"

using namespace engine;

namespace {
struct TweenTimingTest : TweenFixture {};
}  // namespace

TEST_F(TweenTimingTest, OneSecondMoveLandsOnItsEndValueOnTheFrameItCompletes) {
    auto& go = GameObject::Create("knife");
    go.transform.SetPosition({0, -5, 0});
    int completions = 0;
    Tween t =
        Tweens::Move(go, {2, 12, 1}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // One frame short of the end: y is -5 + 17 * 59/60, about 11.72, so the tween must still be
    // active and below 12.
    Frames(59);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_LT(go.transform.Position().y, 12);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go.transform.Position(), (Vector3{2, 12, 1}));
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTimingTest, ValuesFollowTheEaseOverTime) {
    float value = 10;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 20, 1).SetEase(Ease::InQuad);
    Frames(30);
    // Halfway through, InQuad gives 0.5 * 0.5 = 0.25 of the distance from 10 to 20, so the value
    // is 12.5.
    EXPECT_NEAR(value, 10 + 10 * 0.25f, 1e-3);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 20);
}

TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(Manager().DefaultEase(), Ease::OutQuad);
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    Frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; a linear default would give 0.5 here.
    EXPECT_NEAR(value, 0.75f, 1e-3);
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    auto& go = GameObject::Create("a");
    Tween t = Tweens::MoveX(go, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    go.transform.SetPosition({4, 3, 0});  // moved while the tween waits
    Frames(15);                           // delay over: starts from x = 4
    EXPECT_NEAR(go.transform.Position().x, 4, 1e-3);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0);
    // Half of the way from 4 to 10 is 7. Had the start been read at creation, x would be 5 here.
    Frames(30);
    EXPECT_NEAR(go.transform.Position().x, 7, 1e-3);
    EXPECT_FLOAT_EQ(go.transform.Position().y, 3);  // other axes untouched
    Frames(30);
    EXPECT_FLOAT_EQ(go.transform.Position().x, 10);
}

TEST_F(TweenTimingTest, RelativeEndValuesAreOffsetsFromTheStart) {
    auto& go = GameObject::Create("a");
    go.transform.SetLocalPosition({1, 2, 0});
    go.transform.SetLocalScale({2, 2, 2});
    // The end value is added to the start: y goes to 2 - 234 = -232, and the y scale to 2 + 0.5 =
    // 2.5. The other axes keep their values.
    Tweens::LocalMove(go, {0, -234, 0}, 0.5f).SetRelative();
    Tweens::ScaleY(go, 0.5f, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(go.transform.LocalPosition(), (Vector3{1, -232, 0}));
    EXPECT_EQ(go.transform.LocalScale(), (Vector3{2, 2.5f, 2}));
}

TEST_F(TweenTimingTest, SnappingRoundsToWholeUnits) {
    auto& go = GameObject::Create("notice");
    std::vector<float> ys;
    Tweens::LocalMoveY(go, -234, 0.5f).SetSnapping();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ys.push_back(go.transform.LocalPosition().y);
    }
    // Every frame is checked, not only the last, because the end value is whole even without
    // snapping.
    for (float y : ys) EXPECT_EQ(y, std::round(y));
    EXPECT_EQ(ys.back(), -234);
}

TEST_F(TweenTimingTest, ZeroDurationTweenAppliesItsEndOnTheNextFrame) {
    auto& go = GameObject::Create("a");
    bool done = false;
    Tweens::Move(go, {3, 3, 0}, 0).OnComplete([&] { done = true; });
    // Even with no duration, creating the tween leaves the position alone; the value and the
    // completion callback both wait for a step.
    EXPECT_EQ(go.transform.Position(), (Vector3{}));
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(go.transform.Position(), (Vector3{3, 3, 0}));
}

TEST_F(TweenTimingTest, InfiniteLoopsRestartOrYoyoAndNeverComplete) {
    float restart = 0, yoyo = 0;
    int completions = 0;
    Tween a = Tweens::To([&] { return restart; }, [&](float v) { restart = v; }, 1, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnComplete([&] { ++completions; });
    Tweens::To([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    // Halfway through the second pass both loop types read 0.5, so this point cannot tell them
    // apart. At 1.75 s they differ: the restarting one has climbed to 0.75 while the yoyo has
    // fallen back to 0.25.
    Frames(90);  // 1.5 s
    EXPECT_NEAR(restart, 0.5f, 1e-3);
    EXPECT_NEAR(yoyo, 0.5f, 1e-3);
    Frames(15);  // 1.75 s
    EXPECT_NEAR(restart, 0.75f, 1e-3);
    EXPECT_NEAR(yoyo, 0.25f, 1e-3);
    Frames(600);
    EXPECT_TRUE(a.IsActive());
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTimingTest, FiniteLoopsCompleteOnceAfterTheLastPass) {
    float v = 0;
    int completions = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // Three passes of 0.5 s take 90 frames, so frame 89 is still inside the last pass and
    // completion must not have been reported for the earlier ones.
    Frames(89);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(v, 1);  // three passes end going forward
}

TEST_F(TweenTimingTest, CurveEaseLoopsALoopingBreath) {
    auto& go = GameObject::Create("button");
    // 0 -> 1 -> 0 over the key range: the scale breathes from 1 to 1.1 and back each second.
    AnimationCurve breath({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    Tweens::Scale(go, 1.1f, 1).SetEase(breath).SetLoops(-1);
    Frames(30);
    EXPECT_NEAR(go.transform.LocalScale().x, 1.1f, 1e-4);
    Frames(30);
    EXPECT_NEAR(go.transform.LocalScale().x, 1.0f, 1e-4);
    // A quarter of the way into the second loop the curve is midway between its keys at 0 and 1.
    // Their flat tangents make that 0.5, so the scale is 1 + 0.1 * 0.5 = 1.05.
    Frames(15);
    EXPECT_NEAR(go.transform.LocalScale().x, 1.05f, 1e-4);
}

TEST_F(TweenTimingTest, CurveEaseSpansTheCurvesKeyRange) {
    float v = 0;
    // Keys from 0 to 2 seconds; a 1 s tween walks the whole curve.
    AnimationCurve c({{0, 0, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}});
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10, 1).SetEase(c);
    // Half of the tween maps to key time 1, where the straight curve reads 0.5, giving 5. Using
    // the tween's own 0.5 s as key time would read 0.25 and give 2.5.
    Frames(30);
    EXPECT_NEAR(v, 5, 1e-3);
}

TEST_F(TweenTimingTest, RealTimeTweensRunOnTheRealClock) {
    float game = 0, real = 0;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    bool lockOver = false;
    Tweens::DelayedCall(
        0.5f, [&] { lockOver = true; }, true);
    // Each step passes a game delta of 0 and a real delta of one frame, so after 30 steps only the
    // tween and the call flagged for real time have advanced, by 0.5 s.
    for (int i = 0; i < 30; ++i) rt.Step(0, kFrame);  // game clock frozen
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.5f, 1e-3);
    EXPECT_TRUE(lockOver);
}

TEST_F(TweenTimingTest, DelayedCallsFireOnceAfterTheirDelay) {
    std::vector<int> fired;
    Tweens::DelayedCall(0.5f, [&] { fired.push_back(1); });
    // One frame lasts about 0.0167 s, less than 0.02, so this call fires on the second frame. The
    // others are due on frames 15 and 30, so the firing order follows the delays and not the order
    // of creation.
    Tweens::DelayedCall(0.02f, [&] { fired.push_back(2); });
    Tween t = Tweens::DelayedCall(0.25f, [&] { fired.push_back(3); });
    Frames(1);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(t.Duration(), 0.25f);
    Frames(28);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 1}));
    Frames(60);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TweenTimingTest, DelayedCallFiresEvenWhenTheCallerIsInactive) {
    auto& go = GameObject::Create("panel");
    bool fired = false;
    Tweens::DelayedCall(0.1f, [&] { fired = true; });
    go.SetActive(false);
    Frames(6);
    EXPECT_TRUE(fired);
}

TEST_F(TweenTimingTest, TweensMadeInACallbackStartOnTheNextFrame) {
    float v = 0;
    Tweens::DelayedCall(0.1f, [&] {
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    });
    Frames(6);
    // The delayed call fires on the sixth frame, and the tween it creates must not advance in that
    // same step. Six more frames then bring it to 6/60 = 0.1.
    EXPECT_EQ(v, 0);
    Frames(6);
    EXPECT_NEAR(v, 0.1f, 1e-3);
}
