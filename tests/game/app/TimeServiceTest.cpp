/*
 * Tests the time helpers: the local day number, timestamps, parsing of web time text, and the
 * routine that asks an HTTP server for UTC. DataTestWorld supplies a clock set by hand. The
 * request tests point the static server address at a loopback server and step frames until the
 * routine ends. A failed request yields the device time without a callback, while a reply without
 * a readable time leaves the caller's value alone.
 */
#include "game/app/frame/TimeService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/LogCapture.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "game/data/DataTestWorld.h"

namespace tw {
namespace {

using testing::DataTestWorld;

// The day is packed as year * 10000 + month * 100 + day, so 5 March 2024 is 20240000 + 300 + 5.
// The date must be taken after the shift to local time.
TEST(TimeServiceTest, TodayIsTheLocalDate) {
    DataTestWorld world;  // one hour east of UTC
    const struct {
        engine::CivilTime local;
        int day;
    } cases[] = {
        {{2024, 3, 5, 10, 0, 0}, 20240305},
        {{2024, 3, 5, 0, 30, 0}, 20240305},  // still 4 March in UTC
        {{2024, 12, 31, 23, 59, 59}, 20241231},
        {{2024, 2, 29, 12, 0, 0}, 20240229},
    };
    for (const auto& c : cases) {
        world.SetLocal(c.local);
        EXPECT_EQ(TimeService::GetTimeDay(), c.day);
    }
}

// Seconds are rounded to the nearest, with half going up: 499 ms stays at 1709658540 and 500 ms
// gives 1709658541. The millisecond form is passed on unchanged.
TEST(TimeServiceTest, TimestampsRoundOrTruncateAsEachSays) {
    DataTestWorld world;
    const std::int64_t base = 1709658540000;  // 2024-03-05 17:09:00 UTC
    const struct {
        std::int64_t millis, seconds;
    } now[] = {{base, 1709658540},
               {base + 499, 1709658540},
               {base + 500, 1709658541},
               {base + 999, 1709658541}};
    for (const auto& n : now) {
        world.clock->SetUtcMillis(n.millis);
        EXPECT_EQ(TimeService::GetTimeStamp(true), n.seconds) << n.millis;
        EXPECT_EQ(TimeService::GetTimeStamp(false), n.millis);
    }

    engine::CivilTime christmas{2018, 12, 25, 14, 24, 34};
    // The date is read as UTC here, although the world's clock is an hour east; the 600 ms below
    // round it up by one second.
    EXPECT_EQ(TimeService::GetTimeStampOfDate(christmas), 1545747874);
    christmas.millisecond = 600;
    EXPECT_EQ(TimeService::GetTimeStampOfDate(christmas), 1545747875);

    const engine::CivilTime t{2024, 3, 5, 18, 9, 0, 750};
    // With true the fields are read as UTC, so 18:09 lies an hour after base. Without it they are
    // local and the hour is taken off again.
    EXPECT_EQ(TimeService::GetTimestamp(t, true), base + 3600 * 1000 + 750);
    EXPECT_EQ(TimeService::GetTimestamp(t), base + 750);  // local, one hour east
    world.clock->SetUtcMillis(base + 123);
    EXPECT_EQ(TimeService::GetTimestampNow(), base + 123);
}

// Only whole minutes are accepted, in either of two layouts; a text with seconds is refused. The
// 1970 row shows that 0 is a valid result, distinct from no value.
TEST(TimeServiceTest, WebTimeText) {
    const struct {
        const char* text;
        std::int64_t millis;  // -1: refused
    } cases[] = {
        {"2024-03-05T17:09Z", 1709658540000},
        {"2024-03-05-17:09", 1709658540000},
        {"1970-01-01T00:00Z", 0},
        {"2024-03-05T17:09:41Z", -1},
        {"2024-02-30T10:00Z", -1},
        {"2024-03-05T24:00Z", -1},
        {"", -1},
        {"yesterday", -1},
    };
    for (const auto& c : cases) {
        auto got = TimeService::ParseWebUtc(c.text);
        EXPECT_EQ(got.value_or(-1), c.millis) << c.text;
    }
}

TEST(TimeServiceTest, DamagedRepliesGiveNoTime) {
    // Nesting this deep would exhaust the stack of a parser that recurses once per bracket.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string replies[] = {R"({"currentDateTime":)" + deep + "}",
                                   R"({"currentDateTime":")" + std::string(100000, '9') + "\"}",
                                   deep, R"({"currentDateTime":{"a":null}})"};
    for (const auto& reply : replies) {
        engine::testing::LogCapture log;
        EXPECT_FALSE(TimeService::ReadWebReply(reply)) << reply.substr(0, 40);
        ASSERT_EQ(log.lines.size(), 1u);
        // The log line must stay short even when the reply runs to hundreds of thousands of
        // characters.
        EXPECT_LT(log.lines[0].size(), 200u);
    }
    EXPECT_EQ(TimeService::ReadWebReply(R"({"currentDateTime":"2024-03-05T17:09Z"})"),
              1709658540000);
}

struct UtcTimeRequestTest : ::testing::Test {
    DataTestWorld world;
    engine::testing::LoopbackHttpServer server;
    engine::Component* owner = nullptr;
    // The starting value 42 lets a test tell an untouched result from a written one. The routine
    // writes to this member over several frames, so it has to outlive the routine.
    std::int64_t utcTime = 42;
    int callbacks = 0;
    // Saved by the member initializer before the constructor body replaces the address. The
    // address is static and would otherwise leak into later tests.
    std::string savedBase = TimeService::timeServerBaseAddress;

    UtcTimeRequestTest() {
        owner = &engine::GameObject::Create("Global").AddComponent<engine::Component>();
        TimeService::timeServerBaseAddress = "http://127.0.0.1:" + std::to_string(server.Port());
        world.clock->SetUtcMillis(1704067200000);
    }
    ~UtcTimeRequestTest() override { TimeService::timeServerBaseAddress = savedBase; }

    // Runs frames until the routine has finished; false after about five seconds.
    bool Run() {
        owner->StartRoutine(TimeService::GetUtcTime([this] { ++callbacks; }, utcTime));
        for (int i = 0; i < 1000; ++i) {
            world.rt.Step(1.0 / 60);
            engine::Platform::Tick(1.0 / 60);
            if (world.rt.RoutineCount() == 0) return true;
            // The frame times above are simulated, so a real pause is needed to give the server
            // time to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(UtcTimeRequestTest, ReplyWithTheTimeSetsItAndCallsBack) {
    server.Set("/api/json/utc/now",
               {200, R"({"$id":"1","currentDateTime":"2024-03-05T17:09Z","utcOffset":"00:00"})"});
    ASSERT_TRUE(Run());
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(utcTime, 1709658540000);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UtcTimeRequestTest, FailedRequestFallsBackToTheDeviceClock) {
    server.Set("/api/json/utc/now", {503, "busy"});
    ASSERT_TRUE(Run());
    EXPECT_EQ(utcTime, 1704067200000);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UtcTimeRequestTest, NoServerFallsBackToTheDeviceClock) {
    // Nothing is expected to listen on port 1, so the connection itself fails, unlike the 503
    // answer above.
    TimeService::timeServerBaseAddress = "http://127.0.0.1:1";
    ASSERT_TRUE(Run());
    EXPECT_EQ(utcTime, 1704067200000);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UtcTimeRequestTest, ReplyWithoutTheTimeChangesNothing) {
    // These replies arrive with status 200, so the request succeeds and the device clock is not
    // used as a fallback. The value stays 42 through all four.
    const char* replies[] = {R"({"utcOffset":"00:00"})", "<html>not json</html>",
                             R"({"currentDateTime":"soon"})", R"({"currentDateTime":17})"};
    for (const char* reply : replies) {
        server.Set("/api/json/utc/now", {200, reply});
        ASSERT_TRUE(Run()) << reply;
        EXPECT_EQ(utcTime, 42) << reply;
        EXPECT_EQ(callbacks, 0) << reply;
    }
}

}  // namespace
}  // namespace tw
