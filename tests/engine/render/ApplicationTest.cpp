/*
 * Runs whole applications, headless or on SDL's dummy video driver, and checks exit codes, frame
 * counts, screenshots and life-cycle calls. RunApp builds the command line, adds a counting
 * subsystem and hands over a bootstrap, often SceneWithClock. That scene's background changes
 * colour with game time, so a pixel of the screenshot tells when it was taken. Other tests stop
 * the run from the bootstrap or from a subsystem and check that no frames, or no bootstrap,
 * follow.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Turns the camera red at 0.5 s and green at 0.75 s, and notes the quit.
class Clock : public Component {
  public:
    // Static because the component lives in a scene made inside Run, while the test reads the
    // results after Run has returned. A test that relies on them resets them first.
    static inline bool quitSeen = false;
    static inline double quitAt = -1;
    static inline int focusGained = 0;
    static inline long focusFrame = -1;
    // Must be set before game time reaches 0.5 s, as Update then uses it without a null check.
    Camera* cam = nullptr;
    void Update() override {
        double t = Runtime::Current().GameTime();
        // The small allowance covers times summed from 1/60 steps that land just under the mark.
        // The later mark is tested first, because a time past 0.75 s is past 0.5 s too.
        if (t >= 0.75 - 1e-6)
            cam->backgroundColor = Color(0, 1, 0, 1);
        else if (t >= 0.5 - 1e-6)
            cam->backgroundColor = Color(1, 0, 0, 1);
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) return;
        ++focusGained;
        focusFrame = static_cast<long>(Runtime::Current().FrameCount());
    }
    void OnApplicationQuit() override {
        quitSeen = true;
        quitAt = Runtime::Current().GameTime();
    }
};

class FrameCounter : public PlatformSubsystem {
  public:
    // The counts live with the caller, as the application takes ownership of this object.
    int* inits;
    int* frames;
    int* shutdowns;
    FrameCounter(int* i, int* f, int* s) : inits(i), frames(f), shutdowns(s) {}
    std::string_view Name() const override { return "counter"; }
    bool Init(Application& app) override {
        ++*inits;
        return true;
    }
    void BeginFrame(double dt) override {
        // Headless runs advance by a fixed step whatever the real time, which is what makes their
        // frame counts exact.
        EXPECT_DOUBLE_EQ(dt, 1.0 / 60.0);
        ++*frames;
    }
    void Shutdown() override { ++*shutdowns; }
};

int RunApp(std::vector<std::string> args, int& frames, const Application::Bootstrap& boot) {
    args.insert(args.begin(), "tangy-whirl");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    Application app(static_cast<int>(argv.size()), argv.data());
    int inits = 0, shutdowns = 0;
    // Set back to zero so that a caller can use one variable for several runs.
    frames = 0;
    app.AddSubsystem(std::make_unique<FrameCounter>(&inits, &frames, &shutdowns));
    int rc = app.Run(boot);
    // A refused command line or an early stop may end the run before the subsystem starts, so the
    // pairing of Init and Shutdown is checked only after a run that returned 0.
    if (rc == 0) {
        EXPECT_EQ(inits, 1);
        EXPECT_EQ(shutdowns, 1);
    }
    return rc;
}

void SceneWithClock(Application& app) {
    auto& go = GameObject::Create("Main Camera");
    auto& cam = go.AddComponent<Camera>();
    // Blue until the first change, so a screenshot taken before 0.5 s would not pass for red.
    cam.backgroundColor = Color(0, 0, 1, 1);
    go.AddComponent<Clock>().cam = &cam;
}

TEST(Application, HeadlessRunStopsAfterTheTimeTakesTheScreenshotAndQuits) {
    std::string shot = (std::filesystem::temp_directory_path() / "tw-app-test.png").string();
    // Removes a leftover from an earlier run, so a file found afterwards was written by this one.
    std::remove(shot.c_str());
    Clock::quitSeen = false;
    Clock::focusGained = 0;
    int frames = 0;
    // One second at 1/60 a step is 60 frames, and 0.6 s falls within the red stretch.
    int rc = RunApp({"--headless", "--size", "90x160", "--seconds", "1", "--screenshot-at", "0.6",
                     "--screenshot", shot},
                    frames, SceneWithClock);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(Clock::quitSeen);
    EXPECT_NEAR(Clock::quitAt, 1.0, 1e-6);
    EXPECT_EQ(Clock::focusGained, 1);  // as at a launch, once the first frame has run
    EXPECT_EQ(Clock::focusFrame, 1);
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // Fixes the layout at three bytes a pixel in the order red, green, blue, whatever format the
    // PNG loaded as.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(png);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 90);
    EXPECT_EQ(rgb->h, 160);
    // The middle pixel of 90x160: row 80, column 45. Rows are stepped by pitch, as SDL may pad
    // them beyond 90 * 3 bytes.
    const auto* p = static_cast<const unsigned char*>(rgb->pixels) + 80 * rgb->pitch + 45 * 3;
    EXPECT_EQ(p[0], 255);  // red: taken between 0.5 s and 0.75 s
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
    SDL_FreeSurface(rgb);
    std::remove(shot.c_str());
}

// The windowed path on SDL's dummy video driver (what CTest sets): a window, real frame
// times, events pumped, and the screenshot of its drawable.
TEST(Application, WindowedRunOnTheDummyDriver) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // With another driver the run would need a real display, so the test is skipped.
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    std::string shot = (std::filesystem::temp_directory_path() / "tw-app-window.png").string();
    std::remove(shot.c_str());
    const char* argv[] = {"tangy-whirl", "--size",       "270x480",   "--frames",
                          "3",           "--screenshot", shot.c_str()};
    Application app(7, argv);
    int frames = 0;
    SDL_Window* window = nullptr;
    EXPECT_EQ(app.Run([&](Application& a) {
        window = a.Window();
        SceneWithClock(a);
        // Frames are counted with a hook here because FrameCounter insists on a step of exactly
        // 1/60 s, which real frame times do not keep.
        a.GetRuntime().AddPhaseHook(FramePhase::Update, 0, [&] { ++frames; });
    }),
              0);
    // Only compared with null: the run is over, so the pointer must not be used any more.
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(frames, 3);
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    SDL_FreeSurface(png);
    std::remove(shot.c_str());
}

TEST(Application, FramesLimitAndStopDuringBootstrap) {
    int frames = 0;
    EXPECT_EQ(RunApp({"--headless", "--size", "90x160", "--frames", "7"}, frames, SceneWithClock),
              0);
    EXPECT_EQ(frames, 7);
    // Stopping inside the bootstrap ends the run with the code given to Stop, before any of the 7
    // frames.
    EXPECT_EQ(RunApp({"--headless", "--size", "90x160", "--frames", "7"}, frames,
                     [](Application& app) { app.Stop(3); }),
              3);
    EXPECT_EQ(frames, 0);
}

// Stops the run while starting, as a subsystem with an unusable input file does.
class Refuser : public PlatformSubsystem {
  public:
    std::string_view Name() const override { return "refuser"; }
    bool Init(Application& app) override {
        app.Stop(2);
        return false;
    }
};

TEST(Application, SubsystemStoppingAtStartSkipsBootstrapAndFrames) {
    const char* argv[] = {"tangy-whirl", "--headless", "--size", "90x160", "--frames", "5"};
    Application app(6, argv);
    app.AddSubsystem(std::make_unique<Refuser>());
    bool booted = false;
    // The 2 is the code Refuser passed to Stop, handed on as the result of Run.
    EXPECT_EQ(app.Run([&](Application&) { booted = true; }), 2);
    EXPECT_FALSE(booted);
}

TEST(Application, ReadyFdIsToldOnceAfterTheFirstFrameIsPresented) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Without this, reading the empty pipe during the first frame would block the very thread that
    // has to write to it.
    ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"tangy-whirl", "--headless", "--size",     "90x160",
                          "--frames",    "3",          "--ready-fd", fd.c_str()};
    Application app(8, argv);
    std::vector<ssize_t> waiting;  // bytes waiting at each frame's update
    EXPECT_EQ(app.Run([&](Application& a) {
        SceneWithClock(a);
        // Update comes before its own frame is presented, so the first frame finds nothing and the
        // second finds the byte.
        a.GetRuntime().AddPhaseHook(FramePhase::Update, 0, [&] {
            // Room for more than one byte, so a repeated signal would show in the count.
            char b[4];
            waiting.push_back(read(fds[0], b, sizeof b));
        });
    }),
              0);
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_LT(waiting[0], 0) << "nothing before the first frame is presented";
    EXPECT_EQ(waiting[1], 1) << "one byte once it is";
    // Either result will do: -1 for an empty pipe still open, 0 once the writing end is closed.
    EXPECT_LE(waiting[2], 0) << "and only once";
    char b = 0;
    // A pipe reports its end only when no writing descriptor is left. The test never closes fds[1]
    // itself, so a 0 here shows that the application did.
    EXPECT_EQ(read(fds[0], &b, 1), 0) << "the game closed the descriptor";
    close(fds[0]);
}

TEST(Application, BadCommandLineExitsWithUsage) {
    int frames = 0;
    // The complaint and the usage text go to stderr, so it is captured and searched for both.
    testing::internal::CaptureStderr();
    // No bootstrap is supplied, since a bad command line must end the run before one is called.
    EXPECT_EQ(RunApp({"--headless", "--frames", "many"}, frames, {}), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--frames"), std::string::npos);
    EXPECT_NE(err.find("usage"), std::string::npos);
    EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace engine
