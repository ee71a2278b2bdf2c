/*
 * Stress test that applies random controls to random tweens, from outside and from inside their
 * own callbacks, and then compares the handles with the manager's count. Spawn makes a tween whose
 * callbacks call Act, and Act picks a handle to control, destroys an object or calls Spawn again,
 * so changes nest while the manager is updating. Handles are kept after their tweens die, which
 * also exercises controls on dead ones. The draws come from one fixed seed, so an added or removed
 * draw changes the rest of the run.
 */
#include <cstdint>
#include <functional>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {

// Deterministic draws so that a failure replays.
struct Draw {
    std::uint32_t state;
    // Returns 0 to n - 1; n must not be zero. The unsigned state wraps on overflow by definition.
    // The lowest eight bits are dropped because they repeat with short periods in this kind of
    // generator.
    std::uint32_t Next(std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    }
    // Whole frames from 0 to 39, at most 0.65 s; zero lengths are drawn too.
    float Seconds() { return static_cast<float>(Next(40)) / 60.0f; }
};

struct TweenChurnTest : TweenFixture {
    Draw draw{7};
    // References rather than pointers, since Act destroys objects while their entries stay in the
    // list.
    std::vector<Ref<GameObject>> objects;
    std::vector<Tween> handles;
    int completions = 0;

    GameObject* SomeObject() {
        auto& ref = objects[draw.Next(static_cast<std::uint32_t>(objects.size()))];
        return ref.Get();
    }

    // Any tween, whose callbacks in turn kill, pause, restart, build and destroy at random.
    void Spawn() {
        GameObject* go = SomeObject();
        // The object drawn may already be destroyed; such a turn makes no tween.
        if (!go) return;
        Tween t;
        switch (draw.Next(6)) {
            case 0:
                t = Tweens::Move(*go, {1, 2, 0}, draw.Seconds());
                break;
            case 1:
                t = Tweens::Rotate(*go, {0, 0, 400}, draw.Seconds(), RotateMode::FastBeyond360);
                break;
            case 2:
                t = Tweens::Path(*go, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, draw.Seconds());
                break;
            case 3:
                t = Tweens::DelayedCall(draw.Seconds(), [this] { Act(); });
                break;
            // Takes draws 4 and 5, so sequences come up twice as often as any other kind.
            default: {
                Sequence s = Tweens::NewSequence()
                                 .Append(Tweens::ScaleX(*go, 2, draw.Seconds()))
                                 .AppendCallback([this] { Act(); })
                                 .Join(Tweens::MoveY(*go, 3, draw.Seconds()))
                                 .AppendInterval(draw.Seconds());
                if (draw.Next(3) == 0)
                    s.SetLoops(-1, draw.Next(2) ? LoopType::Yoyo : LoopType::Restart);
                t = s;
                break;
            }
        }
        t.SetDelay(draw.Seconds() / 2).OnComplete([this] {
            ++completions;
            Act();
        });
        if (draw.Next(4) == 0) t.SetAutoKill(false);
        handles.push_back(t);
    }

    void Act() {
        if (handles.empty()) return;
        // Copied, not referenced: the control below may run a callback that spawns, and the
        // growing vector would move its elements.
        Tween h = handles[draw.Next(static_cast<std::uint32_t>(handles.size()))];
        switch (draw.Next(9)) {
            case 0:
                h.Kill(draw.Next(2) == 0);
                break;
            case 1:
                h.Pause();
                break;
            case 2:
                h.Play();
                break;
            case 3:
                h.Restart();
                break;
            case 4:
                h.PlayBackwards();
                break;
            case 5:
                if (GameObject* go = SomeObject()) Tweens::Kill(go, draw.Next(2) == 0);
                break;
            case 6:
                if (GameObject* go = SomeObject()) rt.Destroy(go);
                break;
            // Draws 7 and 8 both spawn, which helps replace tweens that the other cases kill.
            default:
                Spawn();
                break;
        }
    }
};

}  // namespace

TEST_F(TweenChurnTest, RandomControlsFromInsideCallbacksKeepThePoolConsistent) {
    for (int i = 0; i < 300; ++i) {
        auto& go = GameObject::Create("o" + std::to_string(i));
        objects.emplace_back(&go);
    }
    for (int i = 0; i < 400; ++i) Spawn();
    for (int frame = 0; frame < 600; ++frame) {
        for (int k = 0; k < 3; ++k) Act();
        if (frame % 7 == 0) Spawn();
        rt.Step(kFrame * (1 + draw.Next(3)));  // uneven frames
        // Handles holds one entry for each tween Spawn has made, dead or alive, so the count of
        // active tweens can't exceed it.
        ASSERT_LE(Manager().ActiveCount(), static_cast<int>(handles.size()));
    }
    // Makes sure the run did real work and was not mostly killed or paused tweens.
    EXPECT_GT(completions, 100);
    // Every handle agrees with the manager, and killing everything leaves nothing behind.
    int live = 0;
    for (auto& h : handles) live += h.IsActive() ? 1 : 0;
    EXPECT_EQ(live, Manager().ActiveCount());
    Tweens::KillAll();
    EXPECT_EQ(Manager().ActiveCount(), 0);
    for (auto& h : handles) EXPECT_FALSE(h.IsActive());
    // Further frames must not bring back tweens through work left over from the kill.
    Frames(2);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}
