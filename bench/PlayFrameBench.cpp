// Steady play of the real game, drawing included: the game runs in this process as its main
// runs it (headless 1080x1920 software screen, the bot playing from a fresh save), and every
// frame is drawn. Reports heap allocations in frames of steady play and frame-time hitches
// (steady frames over twice the median).
//
//   PlayFrameBench [SECONDS]          the summary (default 60 s of game time)
//   PlayFrameBench --where [SECONDS]  also where steady frames allocate, by call stack
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/AllocationStacks.h"
#include "bench/CountingAllocator.h"
#include "bench/PlayedRun.h"

namespace {

const bench::FrameProbe* g_probe = nullptr;

void RecordStack(std::size_t) {
    if (g_probe && g_probe->SteadyNow()) bench::AllocationStacks::Record();
}

}  // namespace

int main(int argc, char** argv) {
    bool where = false;
    double seconds = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--where") == 0)
            where = true;
        else
            seconds = std::atof(argv[i]);
    }
    char folder[] = "/tmp/tw-playbench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    bench::PlayedRun run([] { return g_allocations.load(std::memory_order_relaxed); });
    if (where) {
        bench::AllocationStacks::Prepare();
        bench::AllocationStacks::SetArmed(true);
        g_allocationHook = RecordStack;
    }
    bool first = true;
    int rc = run.Run({"--seconds", std::to_string(seconds), "--data-dir", folder, "--ads", "none"},
                     [&](const bench::FrameProbe::Frame&, engine::Application&) {
                         if (first) g_probe = run.Probe();
                         first = false;
                     });
    g_allocationHook = nullptr;
    g_probe = nullptr;
    const auto s = run.Summarise();
    std::printf(
        "steady play, drawing included, %.0f s of game: %zu frames, %zu steady; allocations in "
        "steady frames %.2f per frame, %zu frames allocate (goal 0); median frame %.2f ms, "
        "worst %.2f ms, %zu hitches over 2x the median (goal 0)\n",
        seconds, s.frames, s.steady,
        s.steady ? static_cast<double>(s.steadyAllocations) / static_cast<double>(s.steady) : 0.,
        s.allocatingSteady, s.medianMs, s.worstMs, s.hitches);
    {
        std::vector<double> all;
        for (const auto& f : run.Frames()) all.push_back(f.seconds * 1000);
        std::sort(all.begin(), all.end());
        if (!all.empty())
            std::printf("all frames: median %.2f ms, 90th %.2f ms, worst %.2f ms\n",
                        all[all.size() / 2], all[all.size() * 9 / 10], all.back());
    }
    if (where)
        std::printf("allocation sites in steady frames (%zu allocations recorded):\n%s",
                    bench::AllocationStacks::Count(), bench::AllocationStacks::Report().c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return rc;
}
