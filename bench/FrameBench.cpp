// One frame of a busy scene: 2,000 live objects with a per-frame component, 1,800 running
// tweens (moves, scales, curve eases, rotations, value tweens, looping sequences and tweens
// that complete and are replaced) and 200 delayed calls that re-arm themselves.
// Reports time per frame and heap allocations per frame in steady state.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace engine;

constexpr int kObjects = 2000;
constexpr int kDelayedCalls = 200;
constexpr double kFrame = 1 / 60.0;

// A little per-frame work, as play components do.
class Wobble : public Component {
  public:
    void Update() override {
        phase += Time::deltaTime() * speed;
        sum += std::sin(phase);
    }
    float phase = 0, speed = 1;
    double sum = 0;
};

// Deterministic draws, so every run builds the same scene.
struct Lcg {
    std::uint32_t state = 12345;
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Scene {
    Runtime rt;
    std::vector<GameObject*> objects;
    std::vector<float> values;
    Lcg rng;
    std::uint64_t callsFired = 0;
    int tweens = 0;

    explicit Scene(bool withTweens) {
        objects.reserve(kObjects);
        auto& root = GameObject::Create("root");
        for (int i = 0; i < kObjects; ++i) {
            auto& go = GameObject::Create("o", &root);
            go.transform.SetLocalPosition({rng.Next(-5, 5), rng.Next(-9, 9), 0});
            go.AddComponent<Wobble>().speed = rng.Next(0.5f, 2);
            objects.push_back(&go);
        }
        values.assign(200, 0);
        if (withTweens) Populate();
        // Warm up: every kind of tween has started, completed and been replaced at least once.
        for (int i = 0; i < 240; ++i) rt.Step(kFrame);
    }

    void Populate() {
        AnimationCurve breath =
            AnimationCurve::FromJson(nlohmann::json::parse("[[0,0],[0.5,1],[1,0]]"));
        int o = 0;
        auto next = [&]() -> GameObject& { return *objects[o++ % kObjects]; };
        for (int i = 0; i < 500; ++i, ++tweens)
            Tweens::LocalMoveY(next(), rng.Next(-1, 1), rng.Next(0.5f, 2))
                .SetEase(Ease::InOutSine)
                .SetRelative()
                .SetLoops(-1, LoopType::Yoyo);
        for (int i = 0; i < 300; ++i, ++tweens)
            Tweens::Scale(next(), 1.1f, rng.Next(0.8f, 1.6f)).SetEase(breath).SetLoops(-1);
        for (int i = 0; i < 300; ++i, ++tweens)
            Tweens::LocalRotate(next(), {0, 0, 360}, rng.Next(1, 3), RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1);
        for (int i = 0; i < 200; ++i, ++tweens) {
            float* v = &values[i];
            Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, rng.Next(0.5f, 1.5f))
                .SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 50; ++i, tweens += 2) {
            GameObject& go = next();
            Tweens::NewSequence()
                .Append(Tweens::Scale(go, 1.15f, 0.2f).SetEase(Ease::InQuad))
                .Append(Tweens::Scale(go, 1, 0.2f).SetEase(Ease::OutQuad))
                .AppendInterval(rng.Next(0, 0.5f))
                .SetLoops(-1);
        }
        // Finite tweens that are replaced by a new one when they complete.
        for (int i = 0; i < 400; ++i, ++tweens) Rearm(o++ % kObjects);
        for (int i = 0; i < kDelayedCalls; ++i) ScheduleCall();
    }

    void Rearm(int index) {
        Tweens::MoveX(*objects[index], rng.Next(-5, 5), rng.Next(0.3f, 1.2f))
            .SetEase(Ease::OutBack)
            .OnComplete([this, index] { Rearm(index); });
    }

    void ScheduleCall() {
        Tweens::DelayedCall(rng.Next(0.02f, 2), [this] {
            ++callsFired;
            ScheduleCall();
        });
    }
};

void RunFrames(benchmark::State& state, bool withTweens) {
    Scene scene(withTweens);
    std::uint64_t before = g_allocations.load();
    std::uint64_t calls = scene.callsFired;
    for (auto _ : state) scene.rt.Step(kFrame);
    std::uint64_t allocations = g_allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["calls/frame"] = benchmark::Counter(
        static_cast<double>(scene.callsFired - calls), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = kObjects;
    state.counters["tweens"] = scene.tweens;
    state.counters["live"] = scene.rt.Module<TweenManager>().ActiveCount();
}

void BM_FrameBusyScene(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameBusyScene)->Unit(benchmark::kMicrosecond);

// The same objects and components without tweens, to tell the tweens' share of the frame.
void BM_FrameComponentsOnly(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_FrameComponentsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
