#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/render/Application.h"
#include "engine/render/PlatformSubsystem.h"
#include "engine/render/RenderSystem.h"

namespace bench {

// Watches a real run of the application frame by frame: makes headless runs draw every frame
// (as a screen would), and records each frame's wall time and heap allocations, from one
// BeginFrame to the next, with whether it was a frame of steady play: the caller's test said
// "in play" before the frame and after it, and had for settleFrames frames before. Frames that
// start or end play (a level's first taps, its win and save) are outside. The record is
// reserved up front so that watching allocates nothing.
class FrameProbe : public engine::PlatformSubsystem {
  public:
    struct Frame {
        double seconds = 0;
        std::uint64_t allocations = 0;
        bool steady = false;
        // In play before and after the frame, steady or not (a level's first frames are not).
        bool playing = false;
        // In play before it or after it, not both: the frame started or ended play.
        bool edge = false;
        // From the frame's start to its drawing: input, updates, tweens, physics.
        double logicSeconds = 0;
    };
    using Counter = std::function<std::uint64_t()>;
    using InPlay = std::function<bool()>;
    // Called at the start of each frame after the one just measured, with its record;
    // may stop the run through the application.
    using FrameHook = std::function<void(const Frame&, engine::Application&)>;

    FrameProbe(Counter allocations, InPlay inPlay, int settleFrames = 30,
               std::size_t maxFrames = 1 << 16)
        : allocations_(std::move(allocations)), inPlay_(std::move(inPlay)), settle_(settleFrames) {
        frames_.reserve(maxFrames);
    }

    void OnFrame(FrameHook hook) { hook_ = std::move(hook); }
    const std::vector<Frame>& Frames() const { return frames_; }
    // Whether the frame now running counts as steady play, if play goes on after it.
    bool SteadyNow() const { return steadyNow_; }

    std::string_view Name() const override { return "frame probe"; }
    bool Init(engine::Application& app) override {
        app_ = &app;
        app.Render().SetDrawOnDemand(false);
        app.Render().SetBackgroundRasters(true);  // as a window's frames are drawn
        // First of the drawing phase: the frame's logic is done.
        app.GetRuntime().AddPhaseHook(engine::FramePhase::Render, std::numeric_limits<int>::min(),
                                      [this] { drawFrom_ = std::chrono::steady_clock::now(); });
        return true;
    }
    void BeginFrame(double) override {
        const auto now = std::chrono::steady_clock::now();
        const std::uint64_t count = allocations_();
        const bool playing = inPlay_ && inPlay_();
        played_ = playing ? played_ + 1 : 0;
        if (started_ && frames_.size() < frames_.capacity()) {
            const double logic =
                drawFrom_ > last_ ? std::chrono::duration<double>(drawFrom_ - last_).count() : 0;
            frames_.push_back({std::chrono::duration<double>(now - last_).count(), count - count_,
                               steadyNow_ && playing, wasPlaying_ && playing,
                               wasPlaying_ != playing, logic});
            if (hook_) hook_(frames_.back(), *app_);
        }
        started_ = true;
        // The coming frame may be steady; it is, if play still goes on after it.
        steadyNow_ = played_ > settle_;
        wasPlaying_ = playing;
        last_ = std::chrono::steady_clock::now();
        count_ = allocations_();
    }

  private:
    Counter allocations_;
    InPlay inPlay_;
    int settle_;
    int played_ = 0;
    FrameHook hook_;
    engine::Application* app_ = nullptr;
    std::vector<Frame> frames_;
    std::chrono::steady_clock::time_point last_, drawFrom_;
    std::uint64_t count_ = 0;
    bool started_ = false, steadyNow_ = false, wasPlaying_ = false;
};

}  // namespace bench
