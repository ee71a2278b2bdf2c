/*
 * Builds sequences from tweens, intervals and callbacks, advances frames, and checks values and
 * callback order against the timeline. Steps are placed while building, and the first frame closes
 * the sequence to further steps. From then on the sequence drives its children, including nested
 * sequences, and their own handles no longer control them. Many tests log callbacks with the frame
 * number, so one comparison covers both order and timing at 60 frames a second.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {
// The log belongs to the fixture, so callbacks of inner and outer sequences write to one list and
// their relative order shows.
struct SequenceTest : TweenFixture {
    std::vector<std::string> log;
    std::function<void()> Note(std::string what) {
        // The text is copied into the callback because it runs long after Note returns. The frame
        // count is read when the callback runs, not when it is made.
        return [this, what] { log.push_back(what + "@" + std::to_string(rt.FrameCount())); };
    }
};
}  // namespace

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsSetTheTimeline) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    Sequence s = Tweens::NewSequence()
                     .AppendInterval(0.5f)
                     .Append(Tweens::MoveX(a, 1, 1).SetEase(Ease::Linear))   // 0.5 .. 1.5
                     .Join(Tweens::MoveX(b, 1, 0.5f).SetEase(Ease::Linear))  // 0.5 .. 1.0
                     .Insert(2.5f, Tweens::MoveY(a, 2, 0.5f))                // 2.5 .. 3.0
                     .AppendInterval(0.25f);
    // Append and AppendInterval continue from the current end, Join shares the start of the last
    // appended step, and Insert uses absolute time. The insert moves the end from 1.5 to 3.0, so
    // the last interval closes at 3.25.
    EXPECT_FLOAT_EQ(s.Duration(), 3.25f);
    Frames(30);  // 0.5 s
    EXPECT_EQ(a.transform.Position().x, 0);
    Frames(15);  // 0.75 s
    // At 0.75 s both moves are 0.25 s old: a quarter of the one-second move, but half of the
    // joined half-second one.
    EXPECT_NEAR(a.transform.Position().x, 0.25f, 1e-3);
    EXPECT_NEAR(b.transform.Position().x, 0.5f, 1e-3);
    Frames(45);  // 1.5 s
    EXPECT_FLOAT_EQ(a.transform.Position().x, 1);
    EXPECT_FLOAT_EQ(b.transform.Position().x, 1);
    EXPECT_EQ(a.transform.Position().y, 0);
    Frames(90);  // 3 s
    EXPECT_FLOAT_EQ(a.transform.Position().y, 2);
    // The last move is over, yet the trailing interval still keeps the sequence alive for 15
    // frames.
    EXPECT_TRUE(s.IsActive());
    Frames(15);  // 3.25 s
    EXPECT_FALSE(s.IsActive());
}

// The shrinking step must read its start value when it begins. Read while building, the scale
// would still be 0 and the step would run from 0 to 0. The steps end on frames 12, 72 and 84.
TEST_F(SequenceTest, LaterStepsStartFromWhereEarlierOnesEnded) {
    auto& go = GameObject::Create("label");
    go.transform.SetLocalScale({0, 0, 0});
    bool returned = false;
    Tweens::NewSequence()
        .Append(Tweens::Scale(go, 1, 0.2f).SetEase(Ease::InQuad))
        .AppendInterval(1)
        .Append(Tweens::Scale(go, 0, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { returned = true; });
    Frames(12);
    EXPECT_FLOAT_EQ(go.transform.LocalScale().x, 1);
    Frames(60);
    EXPECT_FLOAT_EQ(go.transform.LocalScale().x, 1);
    Frames(6);  // halfway down
    EXPECT_NEAR(go.transform.LocalScale().x, 0.5f, 1e-3);
    EXPECT_FALSE(returned);
    Frames(6);
    EXPECT_FLOAT_EQ(go.transform.LocalScale().x, 0);
    EXPECT_TRUE(returned);
}

TEST_F(SequenceTest, CallbacksRunInTimelineOrderOnTheirFrame) {
    auto& go = GameObject::Create("a");
    Tweens::NewSequence()
        .AppendCallback(Note("start"))
        .Append(Tweens::MoveX(go, 1, 0.5f).OnComplete(Note("moved")))
        .AppendCallback(Note("after-move"))
        .InsertCallback(0.25f, Note("quarter"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));
    Frames(70);
    // At frame 30 the child's own completion comes before the callback appended behind it, and at
    // frame 60 the last callback comes before the sequence's completion. The quarter callback was
    // added later but runs by its time, not by the order of adding.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "quarter@15", "moved@30", "after-move@30",
                                             "end@60", "complete@60"}));
}

TEST_F(SequenceTest, PrependIntervalShiftsEverythingLater) {
    Sequence s = Tweens::NewSequence().AppendCallback(Note("a")).InsertCallback(0.5f, Note("b"));
    // Both callbacks move by 0.5 s: the one at 0 to frame 30, the one at 0.5 to frame 60. The
    // inserted callback had already stretched the length to 0.5, which makes 1 in total.
    s.PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@60"}));
}

TEST_F(SequenceTest, ChildDelaysBecomePartOfTheirPlace) {
    auto& go = GameObject::Create("a");
    Sequence s = Tweens::NewSequence().Append(Tweens::MoveX(go, 1, 0.5f).SetDelay(0.5f));
    // The 0.5 s delay is counted into the child's length, so the move fills the second half of the
    // one-second sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Frames(30);
    EXPECT_EQ(go.transform.Position().x, 0);
    Frames(30);
    EXPECT_FLOAT_EQ(go.transform.Position().x, 1);
}

TEST_F(SequenceTest, InfiniteTwoStepLoopRepeatsWithCallbacksEachPass) {
    auto& go = GameObject::Create("bubble");
    int passes = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::Scale(go, 1.15f, 0.2f).SetEase(Ease::Linear))
                     .Append(Tweens::Scale(go, 1, 0.2f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++passes; })
                     .SetLoops(-1);
    Frames(12);
    EXPECT_NEAR(go.transform.LocalScale().x, 1.15f, 1e-4);
    Frames(12);
    EXPECT_NEAR(go.transform.LocalScale().x, 1, 1e-4);
    Frames(6);  // 0.5 s: halfway up again
    EXPECT_NEAR(go.transform.LocalScale().x, 1.075f, 1e-3);
    // One pass is 0.4 s or 24 frames. This reaches frame 240, the exact end of the tenth pass, and
    // that pass's callback must already be counted on the boundary frame.
    Frames(24 * 10 - 30);  // 4 s
    EXPECT_EQ(passes, 10);
    EXPECT_TRUE(s.IsPlaying());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    Frames(30);
    EXPECT_EQ(passes, 10);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackAndForth) {
    auto& go = GameObject::Create("hint");
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveY(go, 50, 1.5f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // Each leg is 90 frames: up to 50, back to 0 at frame 180, and half-way up again at frame 225.
    Frames(90);
    EXPECT_NEAR(go.transform.LocalPosition().y, 50, 1e-3);
    Frames(45);
    EXPECT_NEAR(go.transform.LocalPosition().y, 25, 1e-3);
    Frames(45);
    EXPECT_NEAR(go.transform.LocalPosition().y, 0, 1e-3);
    Frames(45);
    EXPECT_NEAR(go.transform.LocalPosition().y, 25, 1e-3);
}

TEST_F(SequenceTest, SequencesNestAndJoinedSpinRunsAlongside) {
    auto& go = GameObject::Create("juice");
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::MoveX(go, 1, 0.5f).SetEase(Ease::Linear))
                         .AppendCallback(Note("inner"));
    // The inner sequence and the spin both fill 0.5 to 1.0 s. At frame 45 each is half done, and
    // -180 degrees reads as 180. Both callbacks fall on frame 60, the inner one first because its
    // sequence lies before the outer callback.
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(inner)
        .Insert(
            0.5f,
            Tweens::Rotate(go, {0, 0, -360}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear))
        .AppendCallback(Note("outer"));
    Frames(45);
    EXPECT_NEAR(go.transform.Position().x, 0.5f, 1e-3);
    EXPECT_NEAR(go.transform.EulerAngles().z, 180, 1e-2);
    Frames(15);
    EXPECT_FLOAT_EQ(go.transform.Position().x, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@60", "outer@60"}));
}

TEST_F(SequenceTest, BuildingAfterTheStartIsRefusedAndNestedControlsDoNothing) {
    auto& go = GameObject::Create("a");
    Tween child = Tweens::MoveX(go, 1, 1).SetEase(Ease::Linear);
    Sequence s = Tweens::NewSequence().Append(child);
    Frames(1);
    // One frame has passed, so this append is dropped: the length stays 1 and the log stays empty
    // to the end.
    s.AppendCallback(Note("late"));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // The child's handle stays valid inside the sequence, but stopping or pausing it alone has no
    // effect; it keeps playing until the sequence ends.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    Frames(59);
    EXPECT_FLOAT_EQ(go.transform.Position().x, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.IsActive());  // died with its sequence
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
    // Declared before it is assigned because the callback refers to the variable and reads it on
    // the first frame, when it already holds the finished handle.
    Sequence s;
    s = Tweens::NewSequence()
            .AppendCallback(Note("a"))
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback(Note("b"));
    Frames(3);
    // The three callbacks share time 0. The kill in the second must stop the walk through the
    // timeline at once, within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, IdleAnimationRebuiltFromItsLastCallback) {
    auto& knife = GameObject::Create("knife");
    int rebuilt = 0;
    // The function captures itself by reference, so it must outlive the frames that run it. The
    // new sequence is created while the old one is still inside its last callback.
    std::function<void()> idle = [&] {
        ++rebuilt;
        Tweens::NewSequence()
            .Append(Tweens::MoveY(knife, 0.3f, 0.4f).SetEase(Ease::OutSine))
            .Append(Tweens::MoveY(knife, 0, 0.6f).SetEase(Ease::OutSine))
            .AppendCallback(idle);
    };
    idle();
    Frames(60 * 5);
    EXPECT_EQ(rebuilt, 6);  // the first call and one per second
    // The finished sequence is gone and its replacement is the one left.
    EXPECT_EQ(Manager().ActiveCount(), 1);
}

TEST_F(SequenceTest, ReusableSequencePlaysBackwardsAndRestarts) {
    auto& go = GameObject::Create("panel");
    int calls = 0;
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::MoveX(go, 1, 0.5f).SetEase(Ease::Linear))
                     .AppendCallback([&] { ++calls; })
                     .Append(Tweens::MoveY(go, 1, 0.5f).SetEase(Ease::Linear))
                     .SetAutoKill(false);
    Frames(60);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(calls, 1);

    s.PlayBackwards();
    Frames(30);
    // Half a second back undoes the later move first, leaving x at 1 and y at 0; the next half
    // second undoes x.
    ExpectNear(go.transform.Position(), {1, 0, 0});
    Frames(30);
    ExpectNear(go.transform.Position(), {0, 0, 0});
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(calls, 1);  // callbacks run only playing forward

    s.PlayForward();
    Frames(60);
    EXPECT_EQ(calls, 2);
    ExpectNear(go.transform.Position(), {1, 1, 0});

    s.Restart();
    // Restart puts both coordinates back at once, before a frame has run. After 45 frames x is
    // done, the callback has run again and y is half-way.
    ExpectNear(go.transform.Position(), {0, 0, 0});
    Frames(45);
    ExpectNear(go.transform.Position(), {1, 0.5f, 0}, 1e-3f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, KillWithCompleteRunsWhatIsLeft) {
    auto& go = GameObject::Create("a");
    Sequence s = Tweens::NewSequence()
                     .Append(Tweens::MoveX(go, 1, 0.5f))
                     .AppendCallback(Note("middle"))
                     .Append(Tweens::MoveY(go, 2, 0.5f))
                     .OnComplete(Note("complete"));
    Frames(10);
    // Completing happens inside this call: the skipped callback, the second move and the
    // completion are carried out without a frame passing, so both log entries show frame 10.
    s.Kill(true);
    ExpectNear(go.transform.Position(), {1, 2, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"middle@10", "complete@10"}));
    EXPECT_FALSE(s.IsActive());
}
