#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AppOptions.h"
#include "engine/render/PlatformSubsystem.h"

struct SDL_Window;

namespace engine {

class RenderDevice;
class RenderSystem;
class Runtime;

// The process shell: reads the command line, opens the portrait window (or, headless, an
// offscreen software screen), runs the frame loop and the platform subsystems, takes the
// requested screenshot and ends with the application quit.
//
//   engine::Application app(argc, argv);
//   app.SetTitle("...");  app.SetIcon("icon");  app.AddSubsystem(...);
//   return app.Run([](engine::Application& a) { /* register components, load a scene */ });
//
// Windowed: real frame time (at most 0.1 s a frame), vsync at 60 fps, resizable, F11 full
// screen, closing the window quits, focus and minimising reach the application hooks.
// Headless: fixed 1/60 s frames, no window or sound, screen of --size (default 1080×1920),
// focus gained once after the first frame as at a launch. Both stop after --frames /
// --seconds when given, then run the quit hooks.
class Application {
  public:
    using Bootstrap = std::function<void(Application&)>;

    // programOptions: the program's own flags beyond the engine's (any other flag ends Run
    // with exit 2; --help describes them after the engine's).
    Application(int argc, const char* const* argv, OptionTable programOptions = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const AppOptions& Options() const { return options_; }
    bool Headless() const { return options_.headless; }

    // Before Run.
    void SetTitle(std::string title) { title_ = std::move(title); }
    void SetIcon(std::string spriteName) { icon_ = std::move(spriteName); }
    void AddSubsystem(std::unique_ptr<PlatformSubsystem> subsystem);
    // Program flags that make a run headless (tools that open no window), before Run.
    void HeadlessWith(const std::vector<std::string>& names) {
        for (const auto& n : names)
            if (options_.Has(n)) options_.headless = true;
    }
    template <typename T>
    T* FindSubsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs everything; returns the process exit code.
    int Run(const Bootstrap& bootstrap);

    // Ends the loop after the current frame (quit hooks still run). During the bootstrap it
    // ends the run before the first frame (e.g. after --validate).
    void Stop(int exitCode = 0);
    bool Stopping() const { return stopping_; }
    // For work that runs outside the frame loop (e.g. the balance simulator): reads pending
    // events and says whether the program was asked to end (a closed window, SIGINT, SIGTERM).
    bool StopAsked();

    // Valid during Run.
    Runtime& GetRuntime() const { return *runtime_; }
    RenderSystem& Render() const;
    RenderDevice* Device() const { return device_.get(); }
    SDL_Window* Window() const { return window_; }
    // A point in window coordinates (mouse, touch × window size) in screen pixels, which
    // differ on high-density displays.
    void WindowToScreen(float& x, float& y) const;

    static Application* Current() { return current_; }

  private:
    bool OpenScreen();
    void CloseScreen();
    void LoadIcon();
    // Writes the --ready-fd byte and closes the descriptor (once).
    void TellReady();
    void PumpEvents();
    void ToggleFullscreen();
    bool Finished() const;

    OptionTable programOptions_;            // before options_: read while it is parsed
    std::vector<std::string> parseErrors_;  // before options_: filled while it is parsed
    AppOptions options_;
    std::string program_;
    std::string title_ = "Game";
    std::string icon_;
    std::vector<std::unique_ptr<PlatformSubsystem>> subsystems_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Runtime> runtime_;
    bool stopping_ = false;
    int exitCode_ = 0;
    bool minimized_ = false;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;
    static Application* current_;
};

}  // namespace engine
