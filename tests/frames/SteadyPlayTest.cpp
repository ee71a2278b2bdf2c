// Steady play allocates nothing in the engine's frame work: the real game runs here as its
// main runs it (headless, the bot playing from a fresh save, every frame drawn), and this
// binary replaces the global allocation functions with counting ones that record the call
// stack of every allocation made in a frame of steady play. The first frame with an allocation
// fails the test, naming where it came from.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/AllocationStacks.h"
#include "bench/CountingAllocator.h"
#include "bench/PlayedRun.h"
#include "game/app/frame/EventTrace.h"

namespace {

const bench::FrameProbe* g_probe = nullptr;
long g_frame = 0;

void RecordInSteadyFrames(std::size_t) {
    if (g_probe && g_probe->SteadyNow()) bench::AllocationStacks::Record(g_frame);
}

// What happened in each frame, to show that the check covered real play: coins won (each saved
// at once, flying to the panel) and pieces finished (juice poured, analytics lines) in frames
// that stayed steady, and levels won.
enum : std::uint8_t { kCoins = 1, kPiece = 2 };
std::uint8_t g_frameEvents[1 << 16];
int g_levels = 0;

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
    tw::EventTrace::onEvent = [](tw::EVENT_TYPE e) {
        if (e == tw::EVENT_TYPE::OnGameFinishLevel) ++g_levels;
        if (g_frame < 0 || g_frame >= static_cast<long>(sizeof g_frameEvents)) return;
        if (e == tw::EVENT_TYPE::OnCoinChanged) g_frameEvents[g_frame] |= kCoins;
        if (e == tw::EVENT_TYPE::OnStatsFinishPiece) g_frameEvents[g_frame] |= kPiece;
    };
    // A small screen keeps the software drawing quick; what is drawn and cached is the same.
    const int rc = run.Run({"--seconds", "60", "--size", "270x480", "--seed", "3", "--ads", "none",
                            "--data-dir", data.path},
                           [&](const bench::FrameProbe::Frame&, engine::Application&) {
                               g_probe = run.Probe();
                               ++g_frame;
                           });
    g_allocationHook = nullptr;
    tw::EventTrace::onEvent = nullptr;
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
        bad = frame;
        where = stack;
    }
    EXPECT_EQ(bad, -1) << "frame " << bad << " of the run, in steady play, allocated from:\n"
                       << where;
    // Levels must really have been played for the check to mean anything: won, with coins
    // saved and pieces finished inside the steady window.
    EXPECT_GE(run.Summarise().steady, 60u * 6);
    int coinFrames = 0, pieceFrames = 0;
    for (std::size_t i = 0; i < frames.size() && i < sizeof g_frameEvents; ++i) {
        if (!frames[i].steady) continue;
        if (g_frameEvents[i] & kCoins) ++coinFrames;
        if (g_frameEvents[i] & kPiece) ++pieceFrames;
    }
    EXPECT_GE(g_levels, 2);
    EXPECT_GE(coinFrames, 1);
    EXPECT_GE(pieceFrames, 2);
}

}  // namespace
