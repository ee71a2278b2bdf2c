/*
 * Feeds pointer, key and text events to the shared Input object and reads back what a frame sees
 * of them. Events given between steps show in the queries after the next rt.Step. Presses,
 * releases and typed text last for that one frame, while held state stays until a release comes.
 * Each test therefore alternates between sending events, stepping and checking.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
constexpr double kFrame = 1 / 60.0;

struct InputTest : ::testing::Test {
    Runtime rt;
    // Fetched after the runtime is built, because members are initialised in the order they are
    // declared.
    Input& in = Input::Get();
    ~InputTest() override { rt.Quit(); }
};
}  // namespace

TEST_F(InputTest, PressHoldReleaseEdges) {
    in.PointerDown(Input::kMouseId, {100, 200});
    rt.Step(kFrame);
    EXPECT_TRUE(in.PressedThisFrame());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_FALSE(in.ReleasedThisFrame());
    EXPECT_EQ(in.PressPosition(), (Vector2{100, 200}));
    EXPECT_TRUE(in.AnyTouchDown());

    in.PointerMove(Input::kMouseId, {120, 260});
    rt.Step(kFrame);
    EXPECT_FALSE(in.PressedThisFrame()) << "a press is an edge, seen on one frame only";
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Vector2{120, 260}));
    // The touch keeps the point of its press in startPosition while the pointer follows the move.
    ASSERT_EQ(in.Touches().size(), 1u);
    EXPECT_EQ(in.Touches()[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(in.Touches()[0].startPosition, (Vector2{100, 200}));

    in.PointerUp(Input::kMouseId, {130, 270});
    rt.Step(kFrame);
    // In the frame of the release the pointer is no longer held, yet it already reports the
    // release point, not the last move. The edge and the touch are both gone a frame later.
    EXPECT_TRUE(in.ReleasedThisFrame());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_FALSE(in.AnyTouchDown());
    EXPECT_EQ(in.PointerPosition(), (Vector2{130, 270}));
    rt.Step(kFrame);
    EXPECT_FALSE(in.ReleasedThisFrame());
    EXPECT_TRUE(in.Touches().empty());
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    in.PointerDown(Input::kMouseId, {5, 5});
    // No step comes between the two events, so a single frame must show both edges or a quick tap
    // would be lost. Held reflects only the final state.
    in.PointerUp(Input::kMouseId, {5, 5});
    rt.Step(kFrame);
    EXPECT_TRUE(in.PressedThisFrame());
    EXPECT_TRUE(in.ReleasedThisFrame());
    EXPECT_FALSE(in.PointerHeld());
    EXPECT_EQ(in.Pointer().pressed, true);
}

TEST_F(InputTest, SeveralFingersAndThePrimaryPointer) {
    in.PointerDown(7, {10, 10});
    in.PointerDown(9, {500, 900});
    rt.Step(kFrame);
    EXPECT_TRUE(in.PressedThisFrame());
    EXPECT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.PointerPosition(), (Vector2{10, 10})) << "the first finger leads";
    ASSERT_EQ(in.Touches().size(), 2u);
    EXPECT_EQ(in.Touches()[1].id, 9);
    EXPECT_EQ(in.Touches()[1].position, (Vector2{500, 900}));

    // The first finger lifts: the second leads on without a new press.
    in.PointerUp(7, {10, 10});
    rt.Step(kFrame);
    // Released and held are both true in this frame: the leading finger lifted while finger 9 is
    // still down. Code that takes a release to mean that nothing touches the screen would be wrong
    // here.
    EXPECT_TRUE(in.ReleasedThisFrame());
    EXPECT_TRUE(in.PointerHeld());
    EXPECT_EQ(in.TouchCount(), 1);
    rt.Step(kFrame);
    EXPECT_EQ(in.PointerPosition(), (Vector2{500, 900}));
    EXPECT_FALSE(in.PressedThisFrame());

    // A third finger while one is down is a touch, not a primary press.
    in.PointerDown(11, {1, 2});
    rt.Step(kFrame);
    EXPECT_FALSE(in.PressedThisFrame());
    EXPECT_EQ(in.TouchCount(), 2);

    // Takes effect at the next step, as a single PointerUp does, and gives the pointer a release
    // edge although two fingers were down.
    in.ReleaseAll();
    rt.Step(kFrame);
    EXPECT_FALSE(in.AnyTouchDown());
    EXPECT_TRUE(in.ReleasedThisFrame());
}

TEST_F(InputTest, KeysByName) {
    in.KeyDown("Escape");
    in.KeyDown("7");
    rt.Step(kFrame);
    // Names match whatever their case: Escape went in, and both escape and ESCAPE find it.
    EXPECT_TRUE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetKeyDown("7"));
    EXPECT_TRUE(in.GetKey("ESCAPE"));
    EXPECT_FALSE(in.GetKeyDown("8"));
    // No separate cancel event was sent; the Escape key alone counts as one.
    EXPECT_TRUE(in.Cancelled());
    in.KeyDown("escape");  // auto-repeat of a held key
    rt.Step(kFrame);
    // A second KeyDown without a KeyUp makes no new edge, but the key stays held.
    EXPECT_FALSE(in.GetKeyDown("escape"));
    EXPECT_TRUE(in.GetKey("escape"));
    in.KeyUp("escape");
    rt.Step(kFrame);
    EXPECT_TRUE(in.GetKeyUp("escape"));
    EXPECT_FALSE(in.GetKey("escape"));
    EXPECT_TRUE(in.GetKey("7"));
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    bool platformTextOn = false;
    // The backend is called straight from SetTextInputActive, with no step in between, as the
    // checks of the flag show.
    in.SetTextInputBackend([&](bool on) { platformTextOn = on; });
    in.SetTextInputActive(true);
    EXPECT_TRUE(platformTextOn);
    in.Text("Jo");
    in.Text("\xC3\xA9");  // é
    in.KeyDown("backspace");
    in.KeyDown("backspace");  // held and repeating: each counts
    in.KeyDown("enter");
    rt.Step(kFrame);
    // Pieces of text given before one step are joined in the order they came. Backspace and enter
    // are reported apart from the text and put no characters into it.
    EXPECT_EQ(in.TypedText(), "Jo\xC3\xA9");
    EXPECT_EQ(in.Backspaces(), 2);
    EXPECT_TRUE(in.Submitted());
    rt.Step(kFrame);
    EXPECT_EQ(in.TypedText(), "");
    EXPECT_EQ(in.Backspaces(), 0);
    EXPECT_FALSE(in.Submitted());
    in.SetTextInputActive(false);
    EXPECT_FALSE(platformTextOn);
}
