// One frame of the bonus level at its fullest: fruits thrown every 0.06 to 0.16 s in physics
// arcs, a steady population in the air, one cut every eight frames whose halves fly into the
// cup and grow the bonus layer, the time bar and its marker moving (and, for comparison, the
// same throwing with no cuts). The throwing is made
// endless so the measured frames all sit in that steady state.
// Reports time per frame and heap allocations per frame (counted by replacing operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/physics/Rigidbody2D.h"
#include "game/play/Fruit.h"

#ifndef TW_FIXTURES_DIR
#define TW_FIXTURES_DIR TW_SOURCE_DIR "/tests/fixtures"
#endif
#include "tests/game/play/JuiceTestScene.h"

#include "bench/CountingAllocator.h"

namespace {

using namespace tw;
using tw::test::JuiceScene;

// Cuts the highest uncut thrown fruit, as a knife would.
void CutOne(BonusLevel& bonus) {
    Fruit* best = nullptr;
    for (auto& ref : bonus.fruits) {
        auto* go = ref.Get();
        if (!go) continue;
        auto* fruit = go->GetComponent<Fruit>();
        if (!fruit || fruit->isRemoved) continue;
        if (!best || go->transform.Position().y > best->transform().Position().y) best = fruit;
    }
    if (best) best->OnCut();
}

// range(0): frames between two cuts (8 is about 7.5 cuts a second); 0 cuts nothing.
void BM_BonusLevelFullest(benchmark::State& state) {
    const std::uint64_t cutEvery = static_cast<std::uint64_t>(state.range(0));
    auto cutNow = [cutEvery](std::uint64_t frame) { return cutEvery && frame % cutEvery == 0; };
    JuiceScene scene(2);
    BonusLevel& bonus = *scene.bonus;
    bonus.bonusTime = 1e6f;  // endless throwing
    EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    // Title, then long enough for the first fruits to fall out and every pool to fill.
    std::uint64_t frame = 0;
    for (; frame < 60 * 10; ++frame) {
        if (frame > 60 * 3 && cutNow(frame)) CutOne(bonus);
        scene.rt.Step(JuiceScene::kFrame);
    }

    std::uint64_t before = g_allocations.load();
    std::size_t inAir = 0;
    std::uint64_t frames = 0;
    int cuts0 = bonus.cutCount.GetValue();
    for (auto _ : state) {
        if (cutNow(++frame)) CutOne(bonus);
        scene.rt.Step(JuiceScene::kFrame);
        inAir += bonus.fruits.size();
        ++frames;
    }
    std::uint64_t allocations = g_allocations.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["fruits in air"] =
        frames ? static_cast<double>(inAir) / static_cast<double>(frames) : 0;
    state.counters["cuts/frame"] = benchmark::Counter(
        static_cast<double>(bonus.cutCount.GetValue() - cuts0), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BonusLevelFullest)->Arg(8)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
