/*
 * Checks how particle bursts and flip-book animations behave over time. The particle tests share a
 * fixture that holds a runtime and one object with a particle system, and move time on either by
 * whole runtime frames or by simulating the system directly. The flip-book tests build their own
 * runtime and step it in 0.05 s steps. Random values are tested by their bounds, and the rest by
 * counts and positions worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/FlipBook.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
constexpr double kFrame = 1 / 60.0;

// The runtime is declared first because members are built in order and the object and its
// component come after it. Adding the component already plays a burst with default settings, so
// most tests begin with Stop(true) to get rid of it.
struct ParticleTest : ::testing::Test {
    Runtime rt;
    GameObject& go = GameObject::Create("splash");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ~ParticleTest() override { rt.Quit(); }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 1.01 s is 60.6 frames and runs as 61.
        int n = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i) rt.Step(kFrame);
    }
};
}  // namespace

TEST_F(ParticleTest, BurstCountsAndLifetimes) {
    struct Case {
        int count;
        Vector2 life;
    };
    // The cases include a range of zero width, one given from high to low, and a burst of no
    // particles.
    const Case cases[] = {{14, {0.35f, 0.7f}}, {1, {0.2f, 0.2f}}, {40, {1, 0.5f}}, {0, {1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ps.Stop(true);
        ps.burstCount = c.count;
        ps.lifetime = c.life;
        ps.Play();
        // The burst is there as soon as Play returns, before any time has passed.
        ASSERT_EQ(ps.ParticleCount(), c.count);
        float lo = std::min(c.life.x, c.life.y), hi = std::max(c.life.x, c.life.y);
        for (auto& p : ps.Particles()) {
            EXPECT_GE(p.life, lo);
            EXPECT_LE(p.life, hi);
        }
        // Half way through the range, exactly those drawn longer are left.
        float mid = (lo + hi) / 2;
        // Lifetimes within 0.001 of the middle are counted on neither side, since rounding could
        // decide them either way. For {0.2, 0.2} both counts are 0, so the one particle may be
        // alive or gone.
        auto longer = std::count_if(ps.Particles().begin(), ps.Particles().end(),
                                    [&](auto& p) { return p.life > mid + 1e-3f; });
        auto shorter = std::count_if(ps.Particles().begin(), ps.Particles().end(),
                                     [&](auto& p) { return p.life < mid - 1e-3f; });
        ps.Simulate(mid);
        EXPECT_GE(ps.ParticleCount(), longer);
        EXPECT_LE(ps.ParticleCount(), c.count - shorter);
        EXPECT_EQ(ps.IsPlaying(), ps.ParticleCount() > 0);
        // The half range simulated above comes on top of this, so even the longest life has run
        // out.
        Run(hi + 0.05);
        EXPECT_EQ(ps.ParticleCount(), 0);
        EXPECT_FALSE(ps.IsPlaying());
    }
}

TEST_F(ParticleTest, SpeedSpreadAndGravity) {
    ps.Stop(true);
    ps.burstCount = 5;
    // Three seconds outlast the one second simulated, so no particle dies before it is measured.
    ps.lifetime = {3, 3};
    ps.startSpeed = {2, 2};
    ps.spread = 0;
    ps.gravity = -10;
    ps.worldSpace = true;
    go.transform.SetPosition({1, 2, 0});
    go.transform.SetEulerAngles({0, 0, -90});  // up turns to +x
    ps.Play();
    for (auto& p : ps.Particles()) {
        EXPECT_NEAR(p.velocity.x, 2, 1e-4f);
        EXPECT_NEAR(p.velocity.y, 0, 1e-4f);
        EXPECT_NEAR(p.position.x, 1, 1e-5f);
    }
    for (int i = 0; i < 60; ++i) ps.Simulate(1 / 60.f);
    for (auto& p : ps.Particles()) {
        EXPECT_NEAR(p.position.x, 3, 1e-3f);
        // After 1 s, x is 1 + 2 = 3 and y is 2 - 10/2 = -3. Moving in 60 steps can miss the exact
        // fall by about 10/120 = 0.083, hence the wide tolerance.
        EXPECT_NEAR(p.position.y, 2 - 5, 0.1f);
        EXPECT_NEAR(p.velocity.y, -10, 1e-3f);
    }
    // World-space particles stay where they were emitted when the object moves.
    go.transform.SetPosition({50, 50, 0});
    EXPECT_NEAR(ps.Particles()[0].position.x, 3, 1e-3f);
}

TEST_F(ParticleTest, SpreadBoundsTheDirections) {
    ps.Stop(true);
    ps.burstCount = 200;
    ps.spread = 90;
    // At speed 1 the upward velocity equals the cosine of the angle from up, so the lowest value
    // allowed is about 0.707.
    ps.startSpeed = {1, 1};
    ps.Play();
    for (auto& p : ps.Particles()) {
        // Within 45 degrees of local up.
        EXPECT_GE(p.velocity.y, std::cos(45 * 3.14159265f / 180) - 1e-4f);
    }
}

TEST_F(ParticleTest, LoopingBurstsUntilStopped) {
    ps.Stop(true);
    ps.burstCount = 3;
    ps.lifetime = {10, 10};
    ps.loop = true;
    ps.interval = 0.5f;
    ps.Play();
    // Bursts at 0, 0.5 and 1 s give 3 x 3 = 9 particles. The extra 0.01 s carries the run past the
    // third burst, and lives of 10 s keep them all.
    Run(1.01);
    EXPECT_EQ(ps.ParticleCount(), 9);
    ps.Stop();
    Run(1);
    EXPECT_EQ(ps.ParticleCount(), 9) << "stopping ends emission, not the particles";
    EXPECT_TRUE(ps.IsPlaying());
    ps.Stop(true);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleTest, ShownEffectsPlayAndHiddenOnesClear) {
    // The new count applies from the next burst, so the ten particles already out stay until the
    // object is hidden.
    ps.burstCount = 6;
    EXPECT_EQ(ps.ParticleCount(), 10) << "played when it was added (default count)";
    go.SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0);
    go.SetActive(true);
    EXPECT_EQ(ps.ParticleCount(), 6);
    ps.playOnEnable = false;
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleTest, DataFieldsAcceptNumbersOrRanges) {
    // The types must be registered before the registry can find one by name.
    RegisterAnimComponents();
    const ComponentType* type = ComponentRegistry::Instance().Find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    ReadContext ctx;
    // Values go through the registered fields, whose data names can differ from the members:
    // "speed" fills startSpeed and "playOnAwake" sets playOnEnable.
    auto read = [&](const char* field, const char* json) {
        return type->FindField(field)->read(ps, nlohmann::json::parse(json), ctx);
    };
    EXPECT_TRUE(read("lifetime", "[0.35, 0.7]"));
    EXPECT_TRUE(read("speed", "4"));
    EXPECT_TRUE(read("color", "[1.0, 0.29, 0.235, 1.0]"));
    EXPECT_TRUE(read("playOnAwake", "false"));
    EXPECT_EQ(ps.lifetime, (Vector2{0.35f, 0.7f}));
    // A single number fills both ends of the range.
    EXPECT_EQ(ps.startSpeed, (Vector2{4, 4}));
    EXPECT_FLOAT_EQ(ps.startColor.g, 0.29f);
    EXPECT_FALSE(ps.playOnEnable);
    EXPECT_FALSE(ps.endColorSet);
    EXPECT_TRUE(read("endColor", "[0, 0, 1, 1]"));
    EXPECT_TRUE(ps.endColorSet);
}

TEST(FlipBook, FramesFollowTheFrameRate) {
    struct Case {
        bool loop;
        int steps;  // of 0.05 s at 10 fps
        int frame;
        bool playing;
    };
    // At 10 fps a frame lasts two steps. Six steps are 0.3 s, the length of all three frames: a
    // loop is back at frame 0, while a single run stops and holds frame 2.
    const Case cases[] = {{true, 1, 0, true},  {true, 2, 1, true},   {true, 6, 0, true},
                          {false, 5, 2, true}, {false, 6, 2, false}, {false, 20, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "loop " : "once ") + std::to_string(c.steps));
        Runtime rt;
        auto& go = GameObject::Create("bg");
        auto& sr = go.AddComponent<SpriteRenderer>();
        auto& fb = go.AddComponent<FlipBook>();
        fb.frames = {"f0", "f1", "f2"};
        fb.fps = 10;
        fb.loop = c.loop;
        fb.Play();
        EXPECT_EQ(sr.SpriteName(), "f0");
        for (int i = 0; i < c.steps; ++i) rt.Step(0.05);
        EXPECT_EQ(fb.CurrentFrame(), c.frame);
        EXPECT_EQ(sr.SpriteName(), "f" + std::to_string(c.frame));
        EXPECT_EQ(fb.IsPlaying(), c.playing);
        rt.Quit();
    }
}

TEST(FlipBook, SetterReceivesFramesAndStopHolds) {
    Runtime rt;
    auto& go = GameObject::Create("image");
    auto& fb = go.AddComponent<FlipBook>();
    std::vector<std::string> shown;
    // There is no sprite renderer on this object; the setter takes the names instead. It is set
    // before Play so that the first frame is recorded too.
    fb.SetFrameSetter([&](const std::string& s) { shown.push_back(s); });
    fb.frames = {"a", "b"};
    fb.fps = 20;
    fb.Play();
    rt.Step(0.05);
    rt.Step(0.05);
    fb.Stop();
    rt.Step(0.05);
    // At 20 fps each step moves on one frame: "a" comes from Play, "b" from the first step and "a"
    // again from the wrap. The step after Stop adds nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_FALSE(fb.IsPlaying());
    rt.Quit();
}
