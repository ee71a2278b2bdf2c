// Steady play allocates nothing in the engine's frame work: the real game runs here as its
// main runs it (headless, the bot playing from a fresh save, every frame drawn), and this
// binary replaces the global allocation functions with counting ones that record the call
// stack of every allocation made in a frame of steady play. The first frame with an allocation
// from anywhere but the sources listed below fails the test, naming where it came from.
//
// The listed sources still allocate in play and are yet to be mended; each is an event, not
// the frame loop: saving the record when coins change, analytics lines, the coin and diamond
// flights and other objects instantiated in play, a path tween's keys, the weapon menu
// refreshing on a coin change.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/AllocationStacks.h"
#include "bench/CountingAllocator.h"
#include "bench/PlayedRun.h"

namespace {

const bench::FrameProbe* g_probe = nullptr;
long g_frame = 0;

void RecordInSteadyFrames(std::size_t) {
    if (g_probe && g_probe->SteadyNow()) bench::AllocationStacks::Record(g_frame);
}

constexpr const char* kKnownSources[] = {
    "tw::SaveManager::SaveData",
    "engine::DesktopAnalytics::",
    "engine::Resources::Clone",
    "engine::Resources::Instantiate",
    "engine::CatmullRomPath::Reserve",
    "tw::UIWeaponMenu::BtnPanelChanged",
    "tw::UIGoldPanel::",
};

bool Known(const std::string& stack) {
    for (const char* source : kKnownSources)
        if (stack.find(source) != std::string::npos) return true;
    return false;
}

struct TempFolder {
    std::string path;
    TempFolder() {
        char name[] = "/tmp/tw-steady-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

TEST(SteadyPlayTest, FramesOfPlayedLevelsAllocateNothingInTheFrameLoop) {
    TempFolder data;
    ASSERT_FALSE(data.path.empty());
    bench::PlayedRun run([] { return g_allocations.load(std::memory_order_relaxed); });
    bench::AllocationStacks::Prepare();
    bench::AllocationStacks::SetArmed(true);
    g_allocationHook = RecordInSteadyFrames;
    // A small screen keeps the software drawing quick; what is drawn and cached is the same.
    const int rc = run.Run({"--seconds", "60", "--size", "270x480", "--seed", "3", "--ads", "none",
                            "--data-dir", data.path},
                           [&](const bench::FrameProbe::Frame&, engine::Application&) {
                               g_probe = run.Probe();
                               ++g_frame;
                           });
    g_allocationHook = nullptr;
    g_probe = nullptr;
    bench::AllocationStacks::SetArmed(false);
    EXPECT_EQ(rc, 0);
    // The frame a recorded allocation was made in counts only if it stayed steady to its end.
    const auto& frames = run.Frames();
    long bad = -1;
    std::string where;
    for (std::size_t i = 0; i < bench::AllocationStacks::Count() && bad < 0; ++i) {
        const long frame = bench::AllocationStacks::Tag(i);
        if (frame < 0 || frame >= static_cast<long>(frames.size()) || !frames[frame].steady)
            continue;
        const std::string stack = bench::AllocationStacks::Functions(i);
        if (Known(stack)) continue;
        bad = frame;
        where = stack;
    }
    EXPECT_EQ(bad, -1) << "frame " << bad << " of the run, in steady play, allocated from:\n"
                       << where;
    // Levels must really have been played for the check to mean anything.
    EXPECT_GE(run.Summarise().steady, 60u * 6);
}

}  // namespace
