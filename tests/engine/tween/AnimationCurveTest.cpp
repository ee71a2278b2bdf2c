/*
 * Evaluates keyframe curves at chosen times and compares the results with values worked out by
 * hand. A key holds time, value, incoming and outgoing tangent, in that order; between two keys
 * the value follows a cubic Hermite segment, and outside the keys the wrap modes map the time back
 * into their range. Curves are built from key lists, through AddKey or from JSON, where bare time
 * and value pairs have their tangents worked out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"

using namespace engine;
using nlohmann::json;

TEST(AnimationCurveTest, HermiteSegmentsFollowTheirTangents) {
    // Flat tangents give the smooth S: 3s^2 - 2s^3.
    AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625; the value at 0.75 is its mirror, 1 - 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.75f), 0.84375f, 1e-6);

    // Tangents equal to the chord's slope give a straight line.
    AnimationCurve straight({{0, 0, 1, 1}, {2, 2, 1, 1}});
    EXPECT_NEAR(straight.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(straight.Evaluate(1.5f), 1.5f, 1e-6);

    // A steep start overshoots the midpoint: h10 * dt * m0 adds 0.125 * 1 * 4.
    AnimationCurve steep({{0, 0, 0, 4}, {1, 1, 0, 0}});
    EXPECT_NEAR(steep.Evaluate(0.5f), 0.5f + 0.125f * 4, 1e-6);

    // Keys are hit exactly; segments of unequal length scale their tangents.
    AnimationCurve three({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {2, -1, 0, 0}});
    EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(three.Evaluate(2), -1);
    // Halfway along the segment from 0.5 to 2 with flat tangents, the value is the mean of 2 and
    // -1.
    EXPECT_NEAR(three.Evaluate(1.25f), 0.5f, 1e-6);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    float inf = std::numeric_limits<float>::infinity();
    // An ordinary Hermite formula would turn an infinite tangent into infinity or NaN, so this
    // segment has to be handled apart.
    AnimationCurve step({{0, 1, 0, inf}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, WrapModesBeforeAndAfterTheKeys) {
    std::vector<Keyframe> ramp = {{1, 0, 1, 1}, {3, 2, 1, 1}};  // v = t - 1 on [1, 3]
    struct Case {
        WrapMode pre, post;
        float t, expected;
    };
    // The keys span 2. Looping takes 7.25 back three spans to 1.25, value 0.25. PingPong reverses
    // every other span: 3.5 mirrors at 3 to 2.5, value 1.5, while 5.5 is in a forward span again
    // and maps to 1.5, value 0.5. Before the keys, -1.5 comes two spans up to 2.5 after mirroring,
    // value 1.5.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -5, 0},
        {WrapMode::Clamp, WrapMode::Clamp, 9, 2},
        {WrapMode::Clamp, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Clamp, WrapMode::Loop, 7.25f, 0.25f},
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 1.5f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::Clamp, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::Clamp, 0.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::Clamp, -1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        AnimationCurve curve(ramp, c.pre, c.post);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5);
    }
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreConstant) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    // One key spans no time, so looping over its range would divide by zero; the wrap modes must
    // not matter here.
    AnimationCurve one({{2, 7, 0, 0}}, WrapMode::Loop, WrapMode::PingPong);
    EXPECT_EQ(one.Evaluate(-10), 7);
    EXPECT_EQ(one.Evaluate(10), 7);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve c;
    c.AddKey({1, 10, 0, 0});
    c.AddKey({0, 0, 0, 0});
    c.AddKey({0.5f, 3, 0, 0});
    c.AddKey({1, 4, 0, 0});  // same time replaces
    // Four keys were added, but the second at time 1 took the place of the first, so its value is
    // 4 and not 10.
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.Keys()[1].time, 0.5f);
    EXPECT_EQ(c.Keys()[2].value, 4);
}

TEST(AnimationCurveTest, FromJsonReadsKeysAndWrapModes) {
    auto c = AnimationCurve::FromJson(
        json::parse(R"({"keys":[[1,1,0,0],[0,0,2,2]],"pre":"pingpong","post":"loop"})"));
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c.Keys()[0].time, 0);
    EXPECT_EQ(c.Keys()[0].outTangent, 2);
    EXPECT_EQ(c.PreWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(c.PostWrapMode(), WrapMode::Loop);
    // The keys span 1, so the loop takes 1.25 back to 0.25.
    EXPECT_NEAR(c.Evaluate(1.25f), c.Evaluate(0.25f), 1e-6);

    // Keys may also be objects, and the second leaves out its tangents. The wrap name is
    // capitalised here and lower case above; both are read.
    auto objects = AnimationCurve::FromJson(json::parse(
        R"({"keys":[{"time":0,"value":1,"inTangent":0,"outTangent":0},{"time":2,"value":3}],
            "post":"Clamp"})"));
    EXPECT_FLOAT_EQ(objects.Evaluate(2), 3);
    EXPECT_EQ(objects.PostWrapMode(), WrapMode::Clamp);
}

TEST(AnimationCurveTest, ShorthandPairsGetSmoothTangents) {
    // A hump: flat at the peak, one-sided slopes at the ends.
    auto hump = AnimationCurve::FromJson(json::parse("[[0,0],[0.5,1],[1,0]]"));
    ASSERT_EQ(hump.Length(), 3);
    // The slope between the outer neighbours is (0 - 0) / (1 - 0) = 0. The ends have one neighbour
    // each and take the slope to it, 1 / 0.5 = 2 and -2.
    EXPECT_FLOAT_EQ(hump.Keys()[1].inTangent, 0);
    EXPECT_FLOAT_EQ(hump.Keys()[0].outTangent, 2);
    EXPECT_FLOAT_EQ(hump.Keys()[2].inTangent, -2);
    EXPECT_FLOAT_EQ(hump.Evaluate(0.5f), 1);
    EXPECT_NEAR(hump.Evaluate(0.25f), hump.Evaluate(0.75f), 1e-6);
    // The smooth tangents must not lift the curve above its peak; the small excess allows for
    // rounding.
    for (int i = 0; i <= 20; ++i) EXPECT_LE(hump.Evaluate(i / 20.0f), 1.0001f);

    // A rising run: the middle key takes the slope between its neighbours.
    auto rise = AnimationCurve::FromJson(json::parse("[[0,0],[1,1],[3,5]]"));
    // (5 - 0) / (3 - 0), which lies between the slopes 1 and 2 of the two segments beside it.
    EXPECT_FLOAT_EQ(rise.Keys()[1].outTangent, 5.0f / 3.0f);

    // Two points are a straight line.
    auto line = AnimationCurve::FromJson(json::parse("[[0,2],[4,6]]"));
    EXPECT_NEAR(line.Evaluate(1), 3, 1e-5);
}

TEST(AnimationCurveTest, MalformedDataNamesTheFaultyKey) {
    // In order: a key without a value, two keys at one time, text for a number, an unknown wrap
    // mode, no "keys", a bare string and an object without a value. The repeated time is an error
    // in data, although AddKey accepts it as a replacement.
    const char* bad[] = {
        R"({"keys":[[0,0],[1]]})",  R"({"keys":[[0,0],[0,1]]})",
        R"({"keys":[[0,"x"]]})",    R"({"keys":[[0,0]],"post":"bounce"})",
        R"({"frames":[]})",         R"("curve")",
        R"({"keys":[{"time":1}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Starts with a recognisable value, so the check for 9 shows that a failed read leaves the
        // target as it was.
        AnimationCurve out({{0, 9, 0, 0}});
        std::string error;
        EXPECT_FALSE(AnimationCurve::TryFromJson(json::parse(text), out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.Evaluate(0), 9);
        EXPECT_THROW(AnimationCurve::FromJson(json::parse(text)), std::invalid_argument);
    }
    std::string error;
    AnimationCurve out;
    // Three numbers are neither a pair nor a full key of four. The message must give the index
    // counted from 0, so the second key is keys[1].
    AnimationCurve::TryFromJson(json::parse(R"({"keys":[[0,0],[1,1,0]]})"), out, error);
    EXPECT_NE(error.find("keys[1]"), std::string::npos) << error;
}
