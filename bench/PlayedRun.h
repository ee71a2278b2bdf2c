#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameProbe.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/input/InputSubsystem.h"
#include "engine/platform/AppIdentity.h"
#include "engine/render/Application.h"
#include "game/app/GameBootstrap.h"
#include "game/app/Global.h"
#include "game/play/GameManager.h"

namespace bench {

// The real game run in this process as its main runs it (headless, the bot playing, a fresh
// save folder), watched by a FrameProbe that draws every frame. Play is a level in progress
// (accepting taps or changing pieces); a frame is steady once play has gone on for settleFrames
// frames and still goes on after it.
class PlayedRun {
  public:
    struct Summary {
        std::size_t frames = 0, steady = 0, allocatingSteady = 0, hitches = 0;
        std::uint64_t steadyAllocations = 0;
        double medianMs = 0, worstMs = 0;
        // Frames outside the steady window: a level's first frames in play (settling) and the
        // frames that start or end play (its first taps, its win and save).
        std::size_t settling = 0, allocatingSettling = 0, edges = 0, allocatingEdges = 0;
        // Steady frames over twice the median that allocated.
        std::size_t allocatingHitches = 0;
    };

    PlayedRun(FrameProbe::Counter allocations, int settleFrames = 30)
        : allocations_(std::move(allocations)), settle_(settleFrames) {}

    // Runs the game with these flags after "--headless --autoplay"; returns its exit code.
    int Run(const std::vector<std::string>& flags, FrameProbe::FrameHook hook = {}) {
        std::vector<std::string> args = {"tangy-whirl", "--headless", "--autoplay"};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        engine::AppIdentity::Set(tw::GameBootstrap::Identity());
        engine::Application app(static_cast<int>(argv.size()), argv.data(),
                                tw::GameBootstrap::Options());
        app.AddSubsystem(std::make_unique<engine::InputSubsystem>());
        app.AddSubsystem(std::make_unique<engine::AudioSubsystem>());
        auto probe = std::make_unique<FrameProbe>(allocations_, InPlay, settle_);
        probe_ = probe.get();
        if (hook) probe->OnFrame(std::move(hook));
        app.AddSubsystem(std::move(probe));
        const int rc = app.Run(tw::GameBootstrap::Run);
        frames_ = probe_->Frames();  // the probe goes with the application
        probe_ = nullptr;
        return rc;
    }

    // After Run.
    const std::vector<FrameProbe::Frame>& Frames() const { return frames_; }
    // During Run.
    const FrameProbe* Probe() const { return probe_; }

    // Hitches: steady frames over twice the median steady frame.
    Summary Summarise() const {
        Summary s;
        std::vector<double> times;
        for (const auto& f : Frames()) {
            ++s.frames;
            if (f.edge) {
                ++s.edges;
                if (f.allocations) ++s.allocatingEdges;
            } else if (f.playing && !f.steady) {
                ++s.settling;
                if (f.allocations) ++s.allocatingSettling;
            }
            if (!f.steady) continue;
            ++s.steady;
            s.steadyAllocations += f.allocations;
            if (f.allocations) ++s.allocatingSteady;
            times.push_back(f.seconds * 1000);
        }
        if (times.empty()) return s;
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        s.medianMs = sorted[sorted.size() / 2];
        s.worstMs = sorted.back();
        for (const auto& f : Frames())
            if (f.steady && f.seconds * 1000 > 2 * s.medianMs) {
                ++s.hitches;
                if (f.allocations) ++s.allocatingHitches;
            }
        return s;
    }

  private:
    // A level in progress: taking taps, or between two of its pieces (the juice pouring, the
    // coins flying); its start, its win and its failure are not.
    static bool InPlay() {
        auto* gm = tw::Global::Singleton().gameManager.Get();
        if (!gm) return false;
        const auto status = gm->GetGameStatus();
        return status == tw::GAME_STATUS::START || status == tw::GAME_STATUS::WAIT_PIECE_CHANGE;
    }

    FrameProbe::Counter allocations_;
    int settle_;
    FrameProbe* probe_ = nullptr;
    std::vector<FrameProbe::Frame> frames_;
};

}  // namespace bench
