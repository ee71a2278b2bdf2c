#pragma once

#include <string_view>

union SDL_Event;

namespace engine {

class Application;

// A platform service the Application starts and feeds: input (every SDL event, script
// playback before each frame), audio (device open and close), and the like. Modules stay
// independent of the shell: the game's main adds the subsystems it wants.
class PlatformSubsystem {
  public:
    virtual ~PlatformSubsystem() = default;
    virtual std::string_view Name() const = 0;

    // After the screen and the runtime exist, before the game's bootstrap. Headless runs
    // (app.Options().headless) must open no devices. false = failed (logged, the run goes on).
    virtual bool Init(Application& app) { return true; }
    // Every SDL event, in arrival order, before the frame that sees it.
    virtual void HandleEvent(const SDL_Event& event) {}
    // Before each runtime step, after the events (script playback goes here).
    virtual void BeginFrame(double deltaSeconds) {}
    // After the quit hooks ran and the world with its modules is gone; reverse add order.
    virtual void Shutdown() {}
};

}  // namespace engine
