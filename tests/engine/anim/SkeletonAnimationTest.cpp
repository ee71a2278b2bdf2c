/*
 * Drives a SkeletonAnimation by hand and checks the pose it leaves on a small tree of objects. The
 * fixture reads the clips from JSON, SetAnimation puts one on a track, and fixed runtime steps
 * advance it, after which the tests read transforms, sprite colours, active flags and sibling
 * order. Keys are offsets from a setup pose, so expected values combine the objects' starting
 * transforms with the key values. The last two tests need no fixture: one uses the array form of
 * clip data on a lone object, the other checks the messages for bad data.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so two steps land exactly on the key at 0.25 s and
// four on the clip's end at 0.5 s.
constexpr double kStep = 0.125;

// A skeleton "cut" with two halves; "animation" moves, turns and fades the left half over
// 0.5 s and swaps its sprite and hides the right half at 0.25 s.
const char* kClips = R"({
  "animation": {"duration": 0.5, "tracks": [
    {"part": "half_l", "keys": [
      {"t": 0, "pos": [0, 0], "rot": 0, "alpha": 1, "sprite": "half_a"},
      {"t": 0.5, "pos": [1, 2], "rot": 90, "alpha": 0},
      {"t": 0.25, "sprite": "half_b"}]},
    {"part": "half_r", "keys": [{"t": 0, "active": true}, {"t": 0.25, "active": false}]}]},
  "grow": {"tracks": [{"part": "", "keys": [{"t": 0, "scale": 1}, {"t": 1, "scale": [2, 3]}]}]}
})";

// Members are built in declaration order: root has to exist before the halves that take it as
// parent. The objects are held by reference and skel is a plain pointer, so the fixture owns none
// of them.
struct SkeletonTest : ::testing::Test {
    Runtime rt;
    GameObject& root = GameObject::Create("cut");
    GameObject& left = GameObject::Create("half_l", &root);
    GameObject& right = GameObject::Create("half_r", &root);
    SkeletonAnimation* skel = nullptr;

    SkeletonTest() {
        left.AddComponent<SpriteRenderer>();
        right.AddComponent<SpriteRenderer>();
        // An offset start tells added keys from assigned ones, and the depth of 0.5 shows whether
        // a two-number pos key leaves z alone.
        left.transform.SetLocalPosition({1, 1, 0.5f});
        auto& s = root.AddComponent<SkeletonAnimation>();
        // With automatic play off, nothing runs until a test calls SetAnimation.
        s.playOnEnable = false;
        s.animations = SkeletonData::FromJson(nlohmann::json::parse(kClips));
        skel = &s;
    }
    ~SkeletonTest() override { rt.Quit(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Step(kStep);
    }
    float Alpha() const { return left.GetComponent<SpriteRenderer>()->color.a; }
};

}  // namespace

// Every case restarts the clip. After one step the time is 0.125, a quarter of the way, so x = 1 +
// 0.25 * 1 = 1.25, y = 1 + 0.25 * 2 = 1.5, the turn is 22.5 degrees and alpha is 0.75. The sprite
// key at 0.25 s has no pos, so movement runs straight through it, and it is listed after the 0.5 s
// key, so the order in the data must not matter.
TEST_F(SkeletonTest, SamplesKeysRelativeToTheSetupPose) {
    struct Case {
        int steps;
        float x, y, deg, alpha;
        const char* sprite;
        bool rightShown;
    };
    // Setup: the left half sits at (1, 1); keys are added to that.
    const Case cases[] = {
        {0, 1, 1, 0, 1, "half_a", true},         {1, 1.25f, 1.5f, 22.5f, 0.75f, "half_a", true},
        {2, 1.5f, 2, 45, 0.5f, "half_b", false}, {4, 2, 3, 90, 0, "half_b", false},
        {6, 2, 3, 90, 0, "half_b", false},  // once: the last pose holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.steps) + " steps");
        ASSERT_TRUE(skel->SetAnimation(0, "animation", false));
        // With zero steps the first pose is still expected, so SetAnimation itself has to apply
        // it.
        Steps(c.steps);
        EXPECT_NEAR(left.transform.LocalPosition().x, c.x, 1e-4f);
        EXPECT_NEAR(left.transform.LocalPosition().y, c.y, 1e-4f);
        EXPECT_FLOAT_EQ(left.transform.LocalPosition().z, 0.5f);
        float z = left.transform.LocalEulerAngles().z;
        // Angles may be reported in 0 to 360, so a tiny negative turn could read as 359.99;
        // folding it to the signed form keeps it near 0.
        EXPECT_NEAR(z > 180 ? z - 360 : z, c.deg, 1e-2f);
        EXPECT_NEAR(Alpha(), c.alpha, 1e-4f);
        EXPECT_EQ(left.GetComponent<SpriteRenderer>()->SpriteName(), c.sprite);
        EXPECT_EQ(right.ActiveSelf(), c.rightShown);
    }
    // The last case ran 0.75 s of a 0.5 s clip.
    EXPECT_TRUE(skel->IsComplete());
}

// Looping, 5 steps make 0.625 s, which wraps to 0.125, and 8 steps make two whole lengths, which
// wrap to 0. Without looping, 5 steps stop at the duration, 0.5, and count as complete, while 3
// steps are still under way at 0.375.
TEST_F(SkeletonTest, LoopWrapsAndOnceStops) {
    struct Case {
        bool loop;
        int steps;
        float time;
        bool complete;
    };
    const Case cases[] = {{true, 5, 0.125f, false},
                          {true, 8, 0, false},
                          {false, 5, 0.5f, true},
                          {false, 3, 0.375f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "loop " : "once ") + std::to_string(c.steps));
        skel->SetAnimation(0, "animation", c.loop);
        Steps(c.steps);
        EXPECT_NEAR(skel->TrackTime(), c.time, 1e-4f);
        EXPECT_EQ(skel->IsComplete(), c.complete);
        EXPECT_EQ(skel->CurrentAnimation(), "animation");
    }
}

// The scale multiplies the time of a step: at 2, one step covers 0.25 s and x reaches 1.5; at 0.5,
// two steps cover 0.125 s and x reaches 1.25. A scale of 0 freezes the clip on its first pose.
TEST_F(SkeletonTest, TimeScaleSpeedsPlayback) {
    struct Case {
        float scale;
        int steps;
        float x;
    };
    const Case cases[] = {{2, 1, 1.5f}, {2, 2, 2}, {0.5f, 2, 1.25f}, {0, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        skel->timeScale = c.scale;
        skel->SetAnimation(0, "animation", false);
        Steps(c.steps);
        EXPECT_NEAR(left.transform.LocalPosition().x, c.x, 1e-4f);
    }
}

// The clip "grow" gives no duration, so its last key at 1 s sets it, and its empty part name means
// the animated object itself. After 4 steps the keys are halfway, at (1.5, 2), and the setup scale
// of 2 makes that (3, 4).
TEST_F(SkeletonTest, ScaleKeysMultiplyAndTheDurationDefaultsToTheLastKey) {
    root.transform.SetLocalScale({2, 2, 1});
    skel->SetAnimation(0, "grow", false);
    Steps(4);
    // The clips came after creation, so the setup pose is taken at the first play: scale 2.
    EXPECT_NEAR(root.transform.LocalScale().x, 3, 1e-4f);
    EXPECT_NEAR(root.transform.LocalScale().y, 4, 1e-4f);
    // Now 1.5 s have passed, beyond the end, so y holds at 2 * 3 = 6.
    Steps(8);
    EXPECT_NEAR(root.transform.LocalScale().y, 6, 1e-4f);
    EXPECT_TRUE(skel->IsComplete());
    // Played again, it starts from the same setup, not from where the last run ended.
    skel->SetAnimation(0, "grow", false);
    EXPECT_NEAR(root.transform.LocalScale().y, 2, 1e-4f);
}

// The clip loops, so had it gone on for the second pair of steps it would have wrapped to time 0
// and x = 1. Finding 1.5 shows that the pose of 0.25 s was kept.
TEST_F(SkeletonTest, ClearTracksKeepsThePoseAndUnknownNamesAreRefused) {
    skel->SetAnimation(0, "animation", true);
    Steps(2);
    skel->ClearTracks();
    Steps(2);
    EXPECT_NEAR(left.transform.LocalPosition().x, 1.5f, 1e-4f);
    EXPECT_EQ(skel->CurrentAnimation(), "");
    // A refused name returns false and leaves the track empty.
    EXPECT_FALSE(skel->SetAnimation(0, "nope", false));
    EXPECT_EQ(skel->CurrentAnimation(), "");
}

// Track 1 is filled before track 0, so track number and not call order must decide. The result is
// 1 + 7 = 8: the higher track replaces the lower one's offset, as adding both would give 13.
TEST_F(SkeletonTest, HigherTracksApplyLast) {
    skel->animations = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "a": {"duration": 1, "tracks": [{"part": "half_l", "keys": [{"t": 0, "pos": [5, 0]}]}]},
      "b": {"duration": 1, "tracks": [{"part": "half_l", "keys": [{"t": 0, "pos": [7, 0]}]}]}})"));
    skel->SetAnimation(1, "b", true);
    skel->SetAnimation(0, "a", true);
    Steps(1);
    EXPECT_NEAR(left.transform.LocalPosition().x, 8, 1e-4f);
}

TEST_F(SkeletonTest, RendererSwitchAndDrawOrder) {
    // A grandchild, to show that the renderer switch reaches below the direct children.
    auto& deep = GameObject::Create("seed", &left);
    deep.AddComponent<SpriteRenderer>();
    skel->SetRendererEnabled(false);
    EXPECT_FALSE(left.GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(right.GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(deep.GetComponent<SpriteRenderer>()->Enabled());
    skel->SetRendererEnabled(true);
    EXPECT_TRUE(deep.GetComponent<SpriteRenderer>()->Enabled());

    EXPECT_EQ(left.GetSiblingIndex(), 0);
    // Draw order is the sibling index, so moving the right half to 0 pushes the left one to 1.
    // Sorting order is a separate number on the part's renderer.
    EXPECT_TRUE(skel->SetDrawOrder("half_r", 0));
    EXPECT_EQ(right.GetSiblingIndex(), 0);
    EXPECT_EQ(left.GetSiblingIndex(), 1);
    EXPECT_TRUE(skel->SetPartSortingOrder("half_l", 2));
    EXPECT_EQ(left.GetComponent<SpriteRenderer>()->sortingOrder, 2);
    EXPECT_FALSE(skel->SetDrawOrder("missing", 0));
}

// In the array form each clip has a name and its channels are lists of keys with the time first:
// [t, degrees], [t, x, y] or [t, alpha]. They act on the object that holds the component.
TEST(SkeletonData, ClipArraysOnTheObjectItself) {
    Runtime rt;
    auto& half = GameObject::Create("left");
    half.AddComponent<SpriteRenderer>();
    auto& s = half.AddComponent<SkeletonAnimation>();
    s.animations = SkeletonData::FromJson(nlohmann::json::parse(R"([
      {"name": "animation", "duration": 0.8, "loop": false, "rotate": [[0, 0], [0.8, 200]]},
      {"name": "pulse", "duration": 1.0, "loop": true,
       "scale": [[0, 0.6, 0.6], [0.5, 1.2, 1.2], [1.0, 1, 1]], "alpha": [[0, 1], [1, 0]]}])"));
    s.playOnEnable = true;
    // The object was active already when playOnEnable was set, so it is hidden and shown again to
    // cause a fresh enable.
    half.SetActive(false);
    half.SetActive(true);  // shown: the first clip starts by itself
    EXPECT_EQ(s.CurrentAnimation(), "animation");
    for (int i = 0; i < 4; ++i) rt.Step(0.1);
    // 0.4 s of the 0.8 s turn to 200 degrees is half, so 100.
    EXPECT_NEAR(half.transform.LocalEulerAngles().z, 100, 1e-2f);
    s.SetAnimation(0, "pulse", true);
    for (int i = 0; i < 5; ++i) rt.Step(0.1);
    // At 0.5 s the scale is on its middle key, 1.2, and alpha is halfway from 1 to 0.
    EXPECT_NEAR(half.transform.LocalScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(half.GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-4f);
    rt.Quit();
}

// A message must hold the path or word that leads to the bad clip, such as "b/rotate/0" for a key
// with a time but no value.
TEST(SkeletonData, FaultsNameTheClip) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"a": {"tracks": [{"part": "x", "keys": [{"pos": [0, 0]}]}]}})", "a/tracks/0/keys/0"},
        {R"({"a": {"tracks": [{"part": "x", "keys": [{"t": 0, "wobble": 1}]}]}})", "wobble"},
        {R"([{"name": "b", "rotate": [[0]]}])", "b/rotate/0"},
        {R"([{"duration": 1}])", "name"},
        {R"({"c": {"duration": -1}})", "c"},
        {R"(3)", "expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SkeletonData::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}
