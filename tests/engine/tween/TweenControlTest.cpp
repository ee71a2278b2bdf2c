/*
 * Checks control of running tweens through handles, targets, links and the whole manager. A
 * typical test starts a tween, runs part of it, applies a control, and runs on to see what moved
 * and which callbacks fired. Handles may outlive their tweens, so several tests use them after
 * completion, after their slot is reused and after their runtime is gone. With a linear ease and
 * 60 frames a second, the value read back shows how much time the tween has counted.
 */
#include <memory>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {
struct TweenControlTest : TweenFixture {
    float value = 0;
    // Animates the fixture's own number and sets no target. It starts from what value holds at the
    // time, so a second tween in one test continues from where the first stopped. Tweens made here
    // share that number.
    Tween ValueTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

// A component with a number to fade, used as a target separate from the object that carries it.
class Image : public Component {
  public:
    float alpha = 1;
};
}  // namespace

TEST_F(TweenControlTest, PauseAndPlayByHandle) {
    Tween t = ValueTween(1, 1);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    // The 30 paused frames count neither in the value nor in the elapsed time, so 30 more frames
    // finish the second.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3);
    t.Play();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenControlTest, KillByHandleStopsWithoutCompletingUnlessAsked) {
    int completions = 0;
    Tween a = ValueTween(1, 1).OnComplete([&] { ++completions; });
    Frames(30);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    EXPECT_EQ(completions, 0);

    Tween b = ValueTween(4, 1).OnComplete([&] { ++completions; });
    Frames(1);
    // Only one frame has run; completing applies the end value 4 and the callback within this
    // call.
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
    b.Kill(true);  // a dead handle does nothing
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, KillPauseAndPlayByTarget) {
    auto& fruit = GameObject::Create("fruit");
    auto& other = GameObject::Create("other");
    auto& image = fruit.AddComponent<Image>();
    Tweens::MoveX(fruit, 1, 1).SetEase(Ease::Linear);
    // A delayed call moves no object, so it has to be given the fruit as target to be reached
    // through it.
    Tween sway = Tweens::DelayedCall(2, [] {}).SetTarget(&fruit);
    Tween fade =
        Tweens::To([&] { return image.alpha; }, [&](float a) { image.alpha = a; }, 0, 1, &image);
    Tweens::MoveX(other, 1, 1).SetEase(Ease::Linear);
    Frames(15);

    // The move and the delayed call make 2. The fade is left out although its component sits on
    // the fruit.
    EXPECT_EQ(Tweens::Pause(&fruit), 2);
    Frames(15);
    EXPECT_NEAR(fruit.transform.Position().x, 0.25f, 1e-3);
    // The other object has run 30 frames, the paused fruit only 15.
    EXPECT_NEAR(other.transform.Position().x, 0.5f, 1e-3);
    EXPECT_TRUE(fade.IsPlaying());  // the image is its own target
    EXPECT_EQ(Tweens::Play(&fruit), 2);
    Frames(15);
    EXPECT_NEAR(fruit.transform.Position().x, 0.5f, 1e-3);

    // Passing the transform reaches the same two tweens as passing the object.
    EXPECT_EQ(Tweens::Kill(fruit.transform), 2);
    EXPECT_FALSE(sway.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tweens::Kill(&image, true), 1);
    EXPECT_EQ(image.alpha, 0);
    Frames(30);
    EXPECT_NEAR(fruit.transform.Position().x, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(other.transform.Position().x, 1);
}

TEST_F(TweenControlTest, KillAllStopsEverythingAtTheTopLevel) {
    auto& go = GameObject::Create("a");
    Tween t = ValueTween(1, 1);
    Sequence s = Tweens::NewSequence().Append(Tweens::MoveX(go, 1, 1));
    Tween call = Tweens::DelayedCall(1, [] {});
    // The sequence counts once, and the move inside it is not counted separately.
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_FALSE(t.IsActive() || s.IsActive() || call.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenControlTest, TargetDeathStopsTweensQuietly) {
    auto& piece = GameObject::Create("piece");
    auto& fruit = GameObject::Create("fruit", &piece);
    int calls = 0;
    Tween move = Tweens::LocalMoveY(fruit, 1, 1).OnComplete([&] { ++calls; });
    Tween marked = Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(&fruit);
    Sequence sway = Tweens::NewSequence()
                        .Append(Tweens::LocalRotate(fruit, {0, 0, 30}, 0.5f))
                        .AppendCallback([&] { ++calls; })
                        .SetLoops(-1);
    Tween unrelated = Tweens::DelayedCall(0.5f, [&] { calls += 100; });
    Frames(10);
    // Destroying the parent takes the fruit with it after 10 frames, before any callback is due.
    // The two tweens, the marked call and the endless sequence must then end without calling back;
    // the unrelated call alone adds its 100.
    rt.Destroy(&piece);
    Frames(60);
    EXPECT_EQ(calls, 100);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(marked.IsActive());
    EXPECT_FALSE(sway.IsActive());
    EXPECT_FALSE(unrelated.IsActive());  // fired and done
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenControlTest, LinkedTweensWaitWhileTheirObjectIsHiddenAndStopWithIt) {
    auto& pool = GameObject::Create("pool");
    auto& fruit = GameObject::Create("fruit", &pool);
    int calls = 0;
    Tween turn = Tweens::LocalMoveX(fruit, 1, 1).SetEase(Ease::Linear).SetLink(fruit);
    Tween wait = Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetLink(fruit);
    Sequence bubble = Tweens::NewSequence()
                          .Append(Tweens::ScaleX(fruit, 2, 0.5f).SetEase(Ease::Linear))
                          .AppendCallback([&] { calls += 10; })
                          .SetLink(fruit);
    ValueTween(1, 1);
    Frames(15);
    // All three linked tweens have run 0.25 s here. They stay active and report that they are
    // playing, but their clocks stop until the parent is shown.
    pool.SetActive(false);  // hidden through its parent: time stands still, nothing applies
    fruit.transform.SetLocalPosition({5, 0, 0});
    Frames(60);
    EXPECT_EQ(fruit.transform.LocalPosition().x, 5);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(turn.Elapsed(), 0.25f, 1e-3);
    EXPECT_TRUE(turn.IsPlaying());
    EXPECT_FLOAT_EQ(value, 1);  // an unlinked tween runs on
    EXPECT_EQ(Manager().ActiveCount(), 3);
    pool.SetActive(true);
    Frames(15);
    // The move goes on from its own clock, 0.5 s in total, and overwrites the 5 set by hand while
    // hidden.
    EXPECT_NEAR(fruit.transform.LocalPosition().x, 0.5f, 1e-3);
    // The delayed call gives 1 and the sequence's callback 10, both at 0.5 s of visible time.
    EXPECT_EQ(calls, 11);
    EXPECT_NEAR(fruit.transform.LocalScale().x, 2, 1e-3);
    EXPECT_FALSE(wait.IsActive());
    EXPECT_FALSE(bubble.IsActive());

    // Pausing and playing by hand still work on a linked tween, shown or hidden.
    turn.Pause();
    Frames(15);
    EXPECT_NEAR(turn.Elapsed(), 0.5f, 1e-3);
    pool.SetActive(false);
    // Play lifts the pause but not the hiding. Time advances only when the tween is playing and
    // its object is shown, so the next 15 frames add nothing and the 15 after showing add 0.25 s.
    turn.Play();
    Frames(15);
    EXPECT_NEAR(turn.Elapsed(), 0.5f, 1e-3);
    pool.SetActive(true);
    Frames(15);
    EXPECT_NEAR(turn.Elapsed(), 0.75f, 1e-3);

    // Reached by target while hidden, and gone with its object, quietly, even while hidden.
    pool.SetActive(false);
    Tween hiddenMove = Tweens::MoveY(fruit, 3, 1).SetLink(fruit);
    Frames(2);
    // The two are the earlier move and the new one; the delayed call and the sequence have
    // finished.
    EXPECT_EQ(Tweens::Pause(&fruit), 2);
    EXPECT_EQ(Tweens::Kill(&fruit), 2);
    EXPECT_FALSE(hiddenMove.IsActive());
    turn = Tweens::LocalMoveX(fruit, 1, 1).SetLink(fruit);
    Tween late = Tweens::DelayedCall(0.1f, [&] { calls += 100; }).SetLink(fruit);
    rt.Destroy(&pool);
    Frames(30);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_FALSE(late.IsActive());
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenControlTest, SequenceOutlivesAChildWhoseTargetDiedAfterItFinished) {
    auto& icon = GameObject::Create("icon");
    int after = 0;
    Tweens::NewSequence()
        .Append(Tweens::MoveX(icon, 1, 0.2f).OnComplete([&] { rt.Destroy(&icon); }))
        .AppendInterval(0.2f)
        .AppendCallback([&] { ++after; });
    Frames(30);
    EXPECT_EQ(after, 1);
}

TEST_F(TweenControlTest, ReusableTweenPlaysForwardAndBackwardWithAReplaceableAction) {
    std::vector<std::string> log;
    Tween fade = ValueTween(1, 0.5f).SetAutoKill(false).OnComplete([&] { log.push_back("a"); });
    fade.Pause();
    Frames(60);
    EXPECT_EQ(value, 0);  // created paused: nothing moves

    fade.PlayForward();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    fade.PlayBackwards();
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0);
    // Arriving at the start stops the tween but leaves it alive for the next PlayForward.
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_EQ(log.size(), 1u);  // reaching the start is no completion

    // Setting an action replaces the earlier one, so the next completion logs b without a second
    // a.
    fade.OnComplete([&] { log.push_back("b"); });
    fade.PlayForward();
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    // The completion action may start the way back itself, as panel switches do.
    fade.OnComplete([&] { fade.PlayBackwards(); });
    fade.PlayBackwards();
    Frames(30);
    // The action turns the tween round on the frame that reaches 1. The value stays 1 for that
    // frame, and the next 30 bring it back to 0.
    fade.PlayForward();
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(fade.IsActive());
}

TEST_F(TweenControlTest, RestartPlaysAgainFromTheStartWithItsDelay) {
    int completions = 0;
    Tween t =
        ValueTween(1, 0.5f).SetDelay(0.25f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(45);
    EXPECT_FLOAT_EQ(value, 1);
    // The value drops to 0 at once, then the delay runs again: 15 frames of waiting and 30 of
    // movement, so the second completion falls on frame 45 after this call.
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3);
    Frames(15);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenControlTest, StaleHandlesStayInertAfterTheirSlotIsReused) {
    Tween old = ValueTween(1, 0.1f);
    Frames(10);  // completed and recycled
    EXPECT_FALSE(old.IsActive());
    float other = 0;
    Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5, 1);
    // Both handles name the same slot, so the slot number alone can't tell them apart. The calls
    // on the old handle below must leave the new tween untouched.
    EXPECT_EQ(fresh.SlotIndex(), old.SlotIndex());
    old.Kill();
    old.Pause();
    // Setters on a dead handle still return something to chain on, and the action given here must
    // not reach the new tween.
    old.SetLoops(-1).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(60);
    EXPECT_FLOAT_EQ(other, 5);
    // A handle that was never assigned behaves like a dead one.
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
}

TEST_F(TweenControlTest, HandlesFromAnotherWorldDoNotReachThisOne) {
    Tween foreign;
    {
        Runtime other;
        float v = 0;
        // The tween's functions refer to v, which is gone after this block, so the handle must not
        // lead to them being run.
        foreign = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    }
    Tween mine = ValueTween(1, 1);
    EXPECT_FALSE(foreign.IsActive());
    foreign.Kill();
    EXPECT_TRUE(mine.IsActive());
}

TEST_F(TweenControlTest, CompletionMayKillOrReplaceItself) {
    int second = 0;
    Tween t;
    t = ValueTween(1, 0.1f).SetAutoKill(false).OnComplete([&] {
        // Replaces the action that is running at this moment and then kills the tween; neither
        // step may run the new action, so second stays 0.
        t.OnComplete([&] { ++second; });
        t.Kill();
    });
    Frames(10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(second, 0);
}

TEST_F(TweenControlTest, PoolReservesItsCapacityAndGrowsPastIt) {
    // Room for both kinds exists before the first tween is made.
    EXPECT_GE(Manager().Capacity(), TweenManager::kTweenCapacity + TweenManager::kSequenceCapacity);
    std::vector<Tween> many;
    for (int i = 0; i < TweenManager::kTweenCapacity + 300; ++i) many.push_back(ValueTween(1, 1));
    EXPECT_EQ(Manager().ActiveCount(), TweenManager::kTweenCapacity + 300);
    // Handles taken before the pool grew must still find their tweens afterwards.
    for (auto& t : many) EXPECT_TRUE(t.IsActive());
    Frames(60);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}
