// Start-up with the shipped data: from an empty world to the end of the pool warm-up
// (the Splash scene's delayed Init, every manager, FakeLoading) and the hand-over to "Game".
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "game/app/GameBootstrap.h"
#include "game/app/Global.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"

namespace {

void BM_StartupToWarmPools(benchmark::State& state) {
    tw::GameBootstrap::RegisterAllComponents();
    engine::Screen::SetSize(1080, 1920);
    for (auto _ : state) {
        tw::Global::Reset();
        tw::EventManager::ResetInstance();
        tw::PrefabPoolManager::Singleton().ClearObject();
        tw::PrefabPool::m_RootInstance.Reset();
        tw::PrefabPool::m_UIRootInstance.Reset();
        engine::Resources::ClearCache();
        engine::Platform::ResetToDefaults();
        engine::Platform::SetStore(std::make_unique<engine::MemoryKeyValueStore>());
        {
            engine::Runtime rt;
            engine::SceneLoader::Install(rt);
            auto begin = std::chrono::steady_clock::now();
            rt.LoadSceneNow("Splash");
            // The Splash scene waits 0.1 s of game time before Init; frames cost nothing here.
            while (!tw::Global::Singleton().isInited) rt.Step(1 / 60.0);
            auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
            state.PauseTiming();
            rt.Quit();
            state.ResumeTiming();
        }
    }
    tw::Global::Reset();
}
BENCHMARK(BM_StartupToWarmPools)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
