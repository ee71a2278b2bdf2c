/*
 * Tests the player that turns a timed text script into input events. Play parses a script, feeds
 * it frame by frame into the shared Input beside a new Runtime and lists the edges it sees, so
 * tests can compare frame numbers and pixel positions. The other tests check that bad lines are
 * reported by name and line number, and that a script loads from a file or fails with the path in
 * the message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptPlayer.h"

using namespace engine;

namespace {
// Frame n ends at n/60 s, which is how the tests turn script times into frame numbers.
constexpr double kFrame = 1 / 60.0;

// One edge as Play saw it: the runtime's frame count after the step, what happened, and where.
// Keys have no place and leave the point at its default.
struct Seen {
    unsigned long frame;
    std::string what;
    Vector2 at;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print entries when a
// comparison fails.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{frame " << s.frame << " " << s.what << " " << s.at.x << "," << s.at.y << "}";
}

// Runs a script through a runtime as the shell does (events due on the coming frame, then
// the step) and writes down every press, release and key seen.
std::vector<Seen> Play(const std::string& script, int w, int h, int frames) {
    Runtime rt;
    Input& in = Input::Get();
    ScriptPlayer player;
    std::string error;
    EXPECT_TRUE(player.Parse(script, error)) << error;
    std::vector<Seen> seen;
    for (int f = 0; f < frames; ++f) {
        // GameTime still stands at the end of the last frame, so one frame is added to name the
        // time the coming step will reach. The events must go in before Step, which is what makes
        // them visible to the queries below.
        player.Advance(rt.GameTime() + kFrame, w, h, in);
        rt.Step(kFrame);
        auto n = static_cast<unsigned long>(rt.FrameCount());
        if (in.PressedThisFrame()) seen.push_back({n, "press", in.PressPosition()});
        if (in.ReleasedThisFrame()) seen.push_back({n, "release", in.PointerPosition()});
        // Only these three keys are watched; a script that uses another one leaves no trace in the
        // list.
        for (const char* k : {"escape", "1", "a"})
            if (in.GetKeyDown(k)) seen.push_back({n, std::string("key ") + k, {}});
    }
    // The script must run out within the given frames, so a caller that passes too few fails here.
    EXPECT_TRUE(player.Finished());
    rt.Quit();
    return seen;
}
}  // namespace

TEST(ScriptPlayer, TapsPressOnTheFrameThatReachesTheirTimeAtScreenPixels) {
    // Script points scale on each axis by itself from 1080x1920 to the screen. On 720x1600, x
    // becomes 540 * 720 / 1080 = 360 and y becomes 1440 * 1600 / 1920 = 1200.
    struct Case {
        int w, h;
        Vector2 expected;
    };
    // 540, 1440 in reference pixels on three screens.
    const Case cases[] = {
        {1080, 1920, {540, 1440}}, {540, 960, {270, 720}}, {720, 1600, {360, 1200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto seen = Play("# opening tap\n0.5 tap 540 1440\n", c.w, c.h, 40);
        // Frame 30 ends at 0.5 s.
        EXPECT_EQ(seen,
                  (std::vector<Seen>{{30, "press", c.expected}, {31, "release", c.expected}}));
    }
}

TEST(ScriptPlayer, EventsRunInTimeOrderAndCrowdedTapsWait) {
    const std::string script =
        "1.0 key escape   # back out\n"
        "0.0 tap 0 0\n"
        "\n"
        "0.1 tap 1080 1920\n"
        "0.1 tap 108 192\n"  // same frame as the one before: waits for its release
        "0.2 key 1\n"
        "0.2 key 1\n";
    // Time 0 lands on frame 1, 0.1 s on 6, 0.2 s on 12 and 1.0 s on 60, whatever the order of the
    // lines. A tap takes two frames, press then release, so the second tap at 0.1 s moves to 8 and
    // 9. The repeated key shows at 12 and 14, with one frame left between its presses.
    auto seen = Play(script, 1080, 1920, 70);
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {1, "press", {0, 0}},
                        {2, "release", {0, 0}},
                        {6, "press", {1080, 1920}},
                        {7, "release", {1080, 1920}},
                        {8, "press", {108, 192}},
                        {9, "release", {108, 192}},
                        {12, "key 1", {}},
                        {14, "key 1", {}},
                        {60, "key escape", {}},
                    }));
    // Both runs go through the same Input object, so anything the first left behind would show up
    // as a difference.
    EXPECT_EQ(Play(script, 1080, 1920, 70), seen) << "the same script plays the same way";
}

TEST(ScriptPlayer, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"abc tap 1 2\n", "demo:1:"},
        {"# fine\n1 tap 1\n", "demo:2:"},
        {"0 tap 1 2\n\n1 tap a b\n", "demo:3:"},
        {"1 jump\n", "demo:1:"},
        {"-1 key a\n", "demo:1:"},
        {"1 key\n", "demo:1:"},
        {"1 key a b\n", "demo:1:"},
        {"1\n", "demo:1:"},
        {"1 tap 1 2 3\n", "demo:1:"},
        {"nan tap 1 2\n", "demo:1:"},
        {"0 tap 1 2\r\n2 tap 3 inf\r\n", "demo:2:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.Parse(c.text, error, "demo"));
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

TEST(ScriptPlayer, LoadsFromAFileAndReportsAMissingOne) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    std::string path =
        ::testing::TempDir() + "pia_script_test_" + std::to_string(::getpid()) + ".txt";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("0.25 tap 10 20\n0.5 key a\n", f);
    std::fclose(f);
    ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.Load(path, error)) << error;
    ASSERT_EQ(p.Events().size(), 2u);
    EXPECT_EQ(p.Events()[1].key, "a");
    EXPECT_EQ(p.Events()[1].line, 2);
    std::remove(path.c_str());
    // With the file removed, the player that has just loaded it must fail, and the message must
    // name the path.
    EXPECT_FALSE(p.Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
    // A folder reads as nothing at all, which must not pass for an empty script.
    error.clear();
    EXPECT_FALSE(p.Load(::testing::TempDir(), error));
    EXPECT_NE(error.find(::testing::TempDir()), std::string::npos);
}
