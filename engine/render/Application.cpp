/*
 * Takes a program from its command line to its exit code. The constructor only parses; Run reports
 * faults, starts SDL, creates the Runtime and the screen, starts the subsystems, calls the
 * bootstrap and then loops. A pass of the loop pumps events, steps the Runtime, finishes the frame
 * and presents it. Stop merely sets stopping_ and exitCode_, which the loop reads, so hooks and
 * event handlers can call it at any depth. Teardown has a fixed order at the end of Run.
 */
#include "engine/render/Application.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"

namespace engine {

namespace {
constexpr double kHeadlessStep = 1.0 / 60.0;
constexpr double kMaxFrameTime = 0.1;
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080, kHeadlessHeight = 1920;
constexpr int kIconPixels = 128;
// Game time is summed from steps; a frame counts as "at S" within this much.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Set once Run has accepted the options; cleared at the end of Run or, after a failed start, by
// the destructor.
Application* Application::current_ = nullptr;

Application::Application(int argc, const char* const* argv, OptionTable programOptions)
    : programOptions_(std::move(programOptions)),
      options_(AppOptions::Parse(argc, argv, programOptions_, parseErrors_)),
      program_(argc > 0 && argv[0] ? argv[0] : "game") {
    // "/usr/games/foo" becomes "foo", the name used in messages.
    size_t slash = program_.find_last_of('/');
    if (slash != std::string::npos) program_ = program_.substr(slash + 1);
}

Application::~Application() {
    // Another Application may be the current one; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

// The order of adding is the order of Init, BeginFrame and HandleEvent; Shutdown goes the other
// way. A null pointer is ignored.
void Application::AddSubsystem(std::unique_ptr<PlatformSubsystem> subsystem) {
    if (subsystem) subsystems_.push_back(std::move(subsystem));
}

RenderSystem& Application::Render() const {
    return runtime_->Module<RenderSystem>();
}

// Stop(0) followed by Stop(3) ends with 3, and Stop(3) followed by Stop(0) keeps 3.
void Application::Stop(int exitCode) {
    // The first failure wins; a failure found after a clean stop (a quit request) still counts.
    if (!stopping_ || exitCode_ == 0) exitCode_ = exitCode;
    stopping_ = true;
}

// Pumping runs the focus and pause hooks and the subsystems' handlers inside this call, so the
// caller must be ready for them.
bool Application::StopAsked() {
    PumpEvents();
    return stopping_;
}

bool Application::Finished() const {
    if (stopping_ || runtime_->QuitRequested()) return true;
    // With --frames 0 this holds before the first frame, so the loop body is not entered.
    if (options_.frames >= 0 && static_cast<long>(runtime_->FrameCount()) >= options_.frames)
        return true;
    // Sixty steps of 1/60 may sum to just under 1; without the slack, --seconds 1 could then run
    // one frame more.
    if (options_.seconds >= 0 && runtime_->GameTime() >= options_.seconds - kTimeSlack) return true;
    return false;
}

// On failure a window may already be open; Run calls CloseScreen to remove it.
bool Application::OpenScreen() {
    if (Headless()) {
        int w = options_.width > 0 ? options_.width : kHeadlessWidth;
        int h = options_.height > 0 ? options_.height : kHeadlessHeight;
        device_ = RenderDevice::CreateOffscreen(w, h);
        return device_ != nullptr;
    }
    int w = options_.width > 0 ? options_.width : kWindowWidth;
    int h = options_.height > 0 ? options_.height : kWindowHeight;
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window_) {
        Log::Write("Application: cannot open a window: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // A game that is being played keeps the screen awake.
    SDL_DisableScreenSaver();
    device_ = RenderDevice::CreateForWindow(window_, true);
    return device_ != nullptr;
}

void Application::LoadIcon() {
    if (icon_.empty() || !window_) return;
    auto file = Resources::ResolveFile("Sprite/" + icon_, {".svg", ".png"});
    int w = 0, h = 0;
    float border[4];
    if (!file || !SpriteCache::ReadInfo(*file, w, h, border) || w <= 0 || h <= 0) {
        Log::Write("Application: no icon sprite ", icon_);
        return;
    }
    // The longer side becomes kIconPixels: a 64x32 sprite is scaled by 128 / 64 = 2, to 128x64.
    SDL_Surface* s =
        SpriteCache::RasterizeFile(*file, static_cast<float>(kIconPixels) / std::max(w, h));
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    // SDL keeps its own copy of the icon, so the surface is ours to free.
    SDL_FreeSurface(s);
}

void Application::TellReady() {
    const char byte = 1;
    if (write(options_.readyFd, &byte, 1) != 1)
        Log::Write("Application: cannot write to --ready-fd ", options_.readyFd);
    // Closed even when the write failed, so that a waiting reader sees the end of the stream.
    close(options_.readyFd);
    // The loop calls this only for a descriptor of 0 or more, so -1 makes it happen once.
    options_.readyFd = -1;
}

// The device draws to the window and so goes first. Works after a half-finished OpenScreen too,
// when either may be null.
void Application::CloseScreen() {
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

// With a 540x960 window and a 1080x1920 device, (100, 50) becomes (200, 100). Without a window the
// point stays as it is.
void Application::WindowToScreen(float& x, float& y) const {
    if (!window_ || !device_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        x *= static_cast<float>(device_->Width()) / w;
        y *= static_cast<float>(device_->Height()) / h;
    }
}

void Application::ToggleFullscreen() {
    if (!window_) return;
    // SDL's desktop flag includes the plain fullscreen bit, so this is true in either fullscreen
    // mode.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Passing the present code asks for a stop without changing the result.
                Stop(exitCode_);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (device_) device_->RefreshSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        runtime_->SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        runtime_->SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // minimized_ lets repeated events send one pause, and lets the resume
                        // below go out only after a pause.
                        if (!minimized_) runtime_->SendApplicationPause(true);
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimized_) runtime_->SendApplicationPause(false);
                        minimized_ = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                runtime_->SendApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                runtime_->SendApplicationPause(false);
                break;
            case SDL_KEYDOWN:
                // Without the repeat test, holding F11 would keep switching back and forth.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            default:
                break;
        }
        // Subsystems get the event after the application has acted on it, including the kinds
        // handled above.
        for (auto& s : subsystems_) s->HandleEvent(e);
    }
}

// Returns 2 for command line faults, 1 for a failed start or screenshot, and otherwise the code
// given to Stop.
int Application::Run(const Bootstrap& bootstrap) {
    if (!options_.assets.empty()) {
        std::vector<std::string> missing;
        auto roots = AssetLocator::RootsOfList(options_.assets, &missing);
        for (auto& m : missing)
            parseErrors_.push_back("--assets: '" + m + "' is neither a folder nor a .zip archive");
        // Must come before the check for empty roots below, as --assets may be the only source of
        // data.
        if (missing.empty()) Resources::SetRoots(std::move(roots));
    }
    // Faults come before --help: given both, the run prints the usage to stderr and returns 2.
    if (!parseErrors_.empty()) {
        for (auto& e : parseErrors_) std::fprintf(stderr, "%s: %s\n", program_.c_str(), e.c_str());
        std::fputs(AppOptions::Usage(program_, programOptions_).c_str(), stderr);
        return 2;
    }
    if (options_.help) {
        std::fputs(AppOptions::Usage(program_, programOptions_).c_str(), stdout);
        return 0;
    }
    if (Resources::Roots().empty()) {
        std::fprintf(stderr,
                     "%s: cannot find the game's data (neither %s/../share/%s nor a build tree's "
                     "%s); name its folder with --assets DIR\n",
                     program_.c_str(), AssetLocator::ExecutableDir().c_str(),
                     AssetLocator::ExecutableName().c_str(), AssetLocator::kBuildRootsFile);
        return 1;
    }
    current_ = this;
    // Headless runs leave video out, so they need no display.
    Uint32 sdlFlags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (Headless() ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(sdlFlags) != 0) {
        Log::Write("Application: SDL did not start: ", SDL_GetError());
        return 1;
    }
    runtime_ = std::make_unique<Runtime>();
    // Seeded before the subsystems and the bootstrap, so their draws from this generator follow
    // the seed too.
    if (options_.seed) runtime_->Rand().Seed(*options_.seed);
    if (!OpenScreen()) {
        runtime_.reset();
        CloseScreen();
        SDL_Quit();
        return 1;
    }
    // Attached before Init and the bootstrap, which may already use the renderer.
    Render().Attach(device_.get());
    Render().SetDrawOnDemand(Headless());
    Render().SetBackgroundRasters(!Headless());
    RegisterRenderComponents();
    // A subsystem that fails to start is only logged. It stays in the list, so its other methods,
    // Shutdown included, are still called.
    for (auto& s : subsystems_)
        if (!s->Init(*this)) Log::Write("Application: ", s->Name(), " did not start");
    // A subsystem that stopped the run (an unreadable script) spares the game's start-up.
    if (bootstrap && !stopping_) bootstrap(*this);

    const bool wantShot = !options_.screenshot.empty();
    auto takeShot = [this] {
        // Set when the shot is asked for, so there is one request; the callback's result decides
        // the exit code later.
        screenshotTaken_ = true;
        Render().SaveScreenshot(options_.screenshot, [this](bool ok) { screenshotFailed_ = !ok; });
    };
    Uint64 freq = SDL_GetPerformanceFrequency();
    // Read after the bootstrap, so that loading time does not count as part of the first frame.
    Uint64 last = SDL_GetPerformanceCounter();
    bool first = true, iconDue = window_ != nullptr;
    while (!Finished()) {
        PumpEvents();
        if (stopping_) break;
        if (minimized_ && !Headless()) {
            // Null leaves the event in the queue for PumpEvents. Resetting last afterwards keeps
            // the time spent minimised out of the next frame.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double real = static_cast<double>(now - last) / freq;
        last = now;
        // After a stall of 0.5 s the game advances by 0.1 s, while Step still gets the real 0.5 s
        // as its second argument.
        double dt = Headless() ? kHeadlessStep : std::clamp(real, 0.0, kMaxFrameTime);
        for (auto& s : subsystems_) s->BeginFrame(dt);
        runtime_->Step(dt, Headless() ? dt : real);
        // A launched app gains focus once it is up (its start hooks have run); a window hears
        // it from the system instead.
        if (first && Headless()) runtime_->SendApplicationFocus(true);
        first = false;
        if (wantShot && !screenshotTaken_) {
            bool due = options_.screenshotAt >= 0
                           ? runtime_->GameTime() >= options_.screenshotAt - kTimeSlack
                           : false;
            // Finished is asked again after the step, so the last frame is recognised before it is
            // presented. This also takes the shot when the run ends before --screenshot-at is
            // reached.
            if (due || Finished()) takeShot();
        }
        Render().FinishFrame();
        device_->Present();
        if (options_.readyFd >= 0) TellReady();
        // The icon after the first frame: rasterising it (and opening the image library for
        // it) would hold the first picture back, and no one sees a title bar change a frame on.
        if (iconDue) {
            LoadIcon();
            iconDue = false;
        }
        if (!Headless()) {
            // Vsync paces us on most screens; this keeps 60 fps on faster ones or without it.
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            // A frame that took 10 ms leaves 6.67 ms, cut to a delay of 6. Within 2 ms of the
            // target it does not sleep, since a delay may overrun.
            if (spent < 1.0 / 60 - 0.002) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    if (wantShot && !screenshotTaken_) {
        // The run ended before any frame asked for it (closed window, no frames): the last
        // frame is already presented, so draw it again.
        Render().RenderFrame();
        takeShot();
        Render().FinishFrame();
    }
    // Quit hooks run while everything still exists. The Runtime then goes before the subsystems
    // and the device its renderer was attached to, so a Shutdown must not call GetRuntime or
    // Render.
    runtime_->Quit();
    runtime_.reset();
    for (auto it = subsystems_.rbegin(); it != subsystems_.rend(); ++it) (*it)->Shutdown();
    CloseScreen();
    SDL_Quit();
    current_ = nullptr;
    // A failed screenshot gives 1 whatever code Stop was given.
    return screenshotFailed_ ? 1 : exitCode_;
}

}  // namespace engine
