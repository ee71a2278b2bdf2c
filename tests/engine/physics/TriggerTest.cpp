/*
 * Checks trigger reports between 2D colliders: objects are placed, Runtime::Step runs a pass, and
 * the names logged on the objects are compared with who should have met. The fixture sets the
 * layer pairs before its Runtime exists, because a world reads them when it is made. Tests with a
 * table of cases make a local Runtime per case and quit it at the end, so no case sees another's
 * objects. What is reported depends on the layers, the shapes at the end of a frame and the path
 * swept during it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr double kFrame = 1 / 60.0;

// Records every trigger enter its object receives, by the other object's name.
class HitLog : public Component {
  public:
    std::vector<std::string> hits;
    void OnTriggerEnter2D(Collider2D& other) override { hits.push_back(other.gameObject().name); }
};

// The rules a program would give at start-up, set before any world of the test is made.
struct StartingPairs {
    StartingPairs() {
        PhysicsLayers::SetStartingPairs(
            {{"knife", "fruit"}, {"bullet", "fruit"}, {"beam", "fruit"}, {"bolt", "fruit"}});
    }
    // The pairs outlive a single world, so without this the next world to be made would start with
    // them.
    ~StartingPairs() { PhysicsLayers::SetStartingPairs({}); }
};

// Member order matters: pairs is built before rt, so the world of rt starts with the four pairs,
// and it is destroyed after rt. The destructor body quits rt while both still exist.
struct TriggerTest : ::testing::Test {
    StartingPairs pairs;
    Runtime rt;
    ~TriggerTest() override { rt.Quit(); }

    GameObject& Circle(const std::string& name, const std::string& layer, Vector3 pos, float r) {
        auto& go = GameObject::Create(name);
        go.transform.SetPosition(pos);
        auto& c = go.AddComponent<CircleCollider2D>();
        c.radius = r;
        c.layer = layer;
        go.AddComponent<HitLog>();
        return go;
    }
    // size is the full width and height, so {2, 0.2} reaches 1 and 0.1 from the centre. Positive
    // degrees turn the box counter-clockwise.
    GameObject& Box(const std::string& name, const std::string& layer, Vector3 pos, Vector2 size,
                    float degrees) {
        auto& go = GameObject::Create(name);
        go.transform.SetPosition(pos);
        go.transform.SetEulerAngles({0, 0, degrees});
        auto& c = go.AddComponent<BoxCollider2D>();
        c.size = size;
        c.layer = layer;
        go.AddComponent<HitLog>();
        return go;
    }
    // Returns the live list, so a later look shows later enters too. The object must carry a
    // HitLog, which Circle and Box add.
    static std::vector<std::string>& Hits(GameObject& go) {
        return go.GetComponent<HitLog>()->hits;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

// The centres are 0.3 apart and the radii add up to 0.5, so the first pass already reports the
// pair. The five further steps add nothing only if the world remembers which pairs touch.
TEST_F(TriggerTest, OverlapAtCreationEntersOnceOnBothSides) {
    auto& knife = Circle("knife", "knife", {0, 0}, 0.2f);
    auto& fruit = Circle("fruit", "fruit", {0.3f, 0}, 0.3f);
    rt.Step(kFrame);
    EXPECT_EQ(Hits(knife), Names{"fruit"});
    EXPECT_EQ(Hits(fruit), Names{"knife"});
    for (int i = 0; i < 5; ++i) rt.Step(kFrame);
    EXPECT_EQ(Hits(knife).size(), 1u) << "staying inside is not a new enter";
    EXPECT_EQ(Hits(fruit).size(), 1u);
}

TEST_F(TriggerTest, LeavingAndComingBackEntersAgain) {
    auto& knife = Circle("knife", "knife", {0, 0}, 0.2f);
    auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
    rt.Step(kFrame);
    // At y = 5 the knife is far beyond the reach of 0.2 + 0.3 = 0.5, so the touch ends. Leaving
    // must log nothing by itself.
    knife.transform.SetPosition({0, 5});  // far and along a path that misses nothing new
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit).size(), 1u);
    knife.transform.SetPosition({0.1f, 0});
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit), (Names{"knife", "knife"}));
}

// Each way a collider can join while already overlapping enters on the next pass.
TEST_F(TriggerTest, JoiningWhileOverlappingEnters) {
    struct Case {
        const char* how;
        void (*hide)(GameObject&);
        void (*show)(GameObject&);
    };
    const Case cases[] = {
        {"collider enabled", [](GameObject& g) { g.GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject& g) { g.GetComponent<Collider2D>()->SetEnabled(true); }},
        {"object shown", [](GameObject& g) { g.SetActive(false); },
         [](GameObject& g) { g.SetActive(true); }},
        {"parent shown",
         [](GameObject& g) {
             // Each hide makes a new holder and moves the knife to it, so g.Parent() in show is
             // the holder hidden last, also on the second round.
             auto& parent = GameObject::Create("holder");
             g.SetParent(&parent);
             parent.SetActive(false);
         },
         [](GameObject& g) { g.Parent()->SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Runtime local;
        auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
        auto& knife = Circle("knife", "knife", {0.2f, 0.1f}, 0.1f);
        c.hide(knife);
        // Knife and fruit are about 0.22 apart with a reach of 0.4, so only the hiding keeps them
        // from meeting in these two passes.
        local.Step(kFrame);
        local.Step(kFrame);
        EXPECT_TRUE(Hits(fruit).empty());
        c.show(knife);
        local.Step(kFrame);
        EXPECT_EQ(Hits(fruit), Names{"knife"});
        EXPECT_EQ(Hits(knife), Names{"fruit"});
        // Hidden again and shown again: a fresh overlap.
        c.hide(knife);
        local.Step(kFrame);
        c.show(knife);
        local.Step(kFrame);
        EXPECT_EQ(Hits(fruit).size(), 2u);
        local.Quit();
    }
}

TEST_F(TriggerTest, ColliderAddedOntoAnOverlapEnters) {
    auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
    rt.Step(kFrame);
    auto& bolt = GameObject::Create("bolt");
    bolt.AddComponent<HitLog>();
    // The fruit has been through a pass alone by now. Layer and size are set before the next step,
    // so that pass sees the finished bar.
    auto& c = bolt.AddComponent<BoxCollider2D>();
    c.layer = "bolt";
    c.size = {3, 0.1f};
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit), Names{"bolt"});
    EXPECT_EQ(Hits(bolt), Names{"fruit"});
}

TEST_F(TriggerTest, JumpsSweepUnlessTheSweepIsReset) {
    // A knife put back below the board from above it crosses the fruit on the way.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "swept");
        Runtime local;
        auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
        auto& holder = GameObject::Create("holder");
        auto& knife = Circle("knife", "knife", {0, 3}, 0.1f);
        knife.SetParent(&holder);
        local.Step(kFrame);
        // Both ends of the jump, y = 3 and y = -4, lie outside the reach of 0.3 + 0.1 = 0.4, so
        // only the sweep between them can find the fruit.
        knife.transform.SetPosition({0, -4});
        // Gets the parent and has to reach the knife's collider below it. The next pass then looks
        // at the new position alone.
        if (reset) Collider2D::ResetSweeps(holder);
        local.Step(kFrame);
        EXPECT_EQ(Hits(fruit).size(), reset ? 0u : 1u);
        local.Quit();
    }
}

TEST_F(TriggerTest, LayerMatrixDecidesWhoMeets) {
    // The circles overlap in each case, 0.1 apart with radii of 0.3, so the layers alone decide.
    // Knife and fruit appear in both orders to show that a pair has no direction.
    struct Case {
        const char *a, *b;
        bool meet;
    };
    const Case cases[] = {
        {"knife", "fruit", true},    {"bullet", "fruit", true},     {"bolt", "fruit", true},
        {"beam", "fruit", true},     {"fruit", "knife", true},      {"fruit", "fruit", false},
        {"knife", "knife", false},   {"knife", "bullet", false},    {"default", "fruit", false},
        {"knife", "default", false}, {"default", "default", false}, {"placeholder", "knife", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        Runtime local;
        auto& a = Circle("a", c.a, {0, 0}, 0.3f);
        auto& b = Circle("b", c.b, {0.1f, 0}, 0.3f);
        local.Step(kFrame);
        EXPECT_EQ(Hits(a).size(), c.meet ? 1u : 0u);
        EXPECT_EQ(Hits(b).size(), c.meet ? 1u : 0u);
        local.Quit();
    }
}

TEST_F(TriggerTest, LayerPairsCanBeSwitched) {
    // Changes the world that rt already has, whereas SetStartingPairs acts on worlds made later.
    // Both circles overlap the fruit, so the log shows one pair added and one taken away.
    PhysicsWorld::Get().Layers().SetCollision("default", "fruit", true);
    PhysicsWorld::Get().Layers().SetCollision("knife", "fruit", false);
    auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
    Circle("plain", "default", {0.1f, 0}, 0.1f);
    Circle("knife", "knife", {-0.1f, 0}, 0.1f);
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit), Names{"plain"});
}

TEST_F(TriggerTest, StartingPairsAreReadWhenAWorldIsMade) {
    // The world of rt was made with the fixture's pairs; one made after they change has only
    // the new ones, and with none set nothing meets.
    for (const bool none : {false, true}) {
        SCOPED_TRACE(none ? "no pairs" : "other pairs");
        // Has to run before the local Runtime is made. Knife and fruit still overlap, but their
        // pair is not in the new list, so only a and b can meet.
        PhysicsLayers::SetStartingPairs(none ? std::vector<PhysicsLayers::Pair>{}
                                             : std::vector<PhysicsLayers::Pair>{{"a", "b"}});
        Runtime local;
        auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
        Circle("knife", "knife", {0.1f, 0}, 0.1f);
        auto& a = Circle("a", "a", {0, 0}, 0.3f);
        Circle("b", "b", {0.1f, 0}, 0.1f);
        local.Step(kFrame);
        EXPECT_TRUE(Hits(fruit).empty());
        EXPECT_EQ(Hits(a), none ? Names{} : Names{"b"});
        local.Quit();
    }
}

TEST_F(TriggerTest, TwoSolidCollidersAreNotReported) {
    auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
    auto& knife = Circle("knife", "knife", {0.1f, 0}, 0.1f);
    // With both flags off the overlap goes unreported. Switching one on is enough for an enter on
    // the next pass, though nothing moved, and it also reaches the collider that stayed solid.
    fruit.GetComponent<Collider2D>()->isTrigger = false;
    knife.GetComponent<Collider2D>()->isTrigger = false;
    rt.Step(kFrame);
    EXPECT_TRUE(Hits(fruit).empty());
    knife.GetComponent<Collider2D>()->isTrigger = true;
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit), Names{"knife"});
}

// A knife thrown up at 0.94 units a frame against a fruit of radius 0.3. From -5.17 it steps
// from 0.47 below the fruit's line to 0.47 above, never ending a frame inside; every path that
// crosses the fruit must still enter exactly once.
TEST_F(TriggerTest, FastKnifeNeverPassesThroughUnseen) {
    struct Case {
        float fruitX;  // sideways offset of the fruit from the knife's line
        float startY;  // where the knife starts below the fruit
        bool crosses;
    };
    // The radii add up to 0.4, so an offset of 0.395 just crosses and 0.405 just misses. In the
    // 0.395 case the knife goes from y = -0.6 to 0.34, where it is still about 0.52 from the
    // fruit's centre, so only the path shows the crossing.
    const Case cases[] = {
        {0.f, -5.f, true},     {0.f, -5.47f, true},    {0.25f, -5.2f, true}, {-0.38f, -4.9f, true},
        {0.395f, -5.3f, true}, {0.405f, -5.3f, false}, {0.6f, -5.f, false},  {-1.f, -5.1f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("fruit x " + std::to_string(c.fruitX) + " start " + std::to_string(c.startY));
        Runtime local;
        auto& fruit = Circle("fruit", "fruit", {c.fruitX, 0}, 0.3f);
        auto& knife = Circle("knife", "knife", {0, c.startY}, 0.1f);
        local.Step(kFrame);
        for (int f = 1; f <= 12; ++f) {
            // Computed from the start instead of added up, so rounding errors do not pile up.
            // Twelve steps cover 11.28 units, enough to end far above the fruit.
            knife.transform.SetPosition({0, c.startY + 0.94f * static_cast<float>(f)});
            local.Step(kFrame);
        }
        EXPECT_EQ(Hits(fruit).size(), c.crosses ? 1u : 0u);
        EXPECT_EQ(Hits(knife).size(), c.crosses ? 1u : 0u);
        local.Quit();
    }
}

TEST_F(TriggerTest, SpinningBarSweepsOverAStillFruit) {
    // A bar turning 80 degrees a frame misses the fruit at both ends of the frame (0 and 80
    // degrees) but passes over it at 45.
    auto& bar = Box("bar", "bolt", {0, 0}, {2, 0.1f}, 0);
    // The fruit is 0.7 from the pivot, within the bar's half length of 1. To touch, it must come
    // within 0.05 + 0.05 = 0.1 of the bar's axis, but it is 0.495 away at 0 degrees and about 0.4
    // at 80. The bar's position never changes, so the sweep has to follow the rotation.
    auto& fruit = Circle("fruit", "fruit", {0.495f, 0.495f}, 0.05f);
    rt.Step(kFrame);
    EXPECT_TRUE(Hits(fruit).empty());
    bar.transform.SetEulerAngles({0, 0, 80});
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit), Names{"bar"});
    EXPECT_EQ(Hits(bar), Names{"fruit"});
}

TEST_F(TriggerTest, RotatedBoxAgainstCircle) {
    // Circle radius and half the box height are both 0.1, so lying flat the box misses a circle at
    // y = 0.25. At 45 degrees the points (0.5, 0.5) and (0.5, -0.5) would swap results if the box
    // turned the wrong way.
    struct Case {
        float degrees;
        Vector2 circle;
        bool meet;
    };
    // A 2 × 0.2 box: lying flat, turned 45 degrees, turned upright.
    const Case cases[] = {
        {0, {0.9f, 0}, true},         {0, {0.9f, 0.25f}, false},  {0, {1.15f, 0}, false},
        {45, {0.5f, 0.5f}, true},     {45, {0.5f, -0.5f}, false}, {45, {0.85f, 0}, false},
        {90, {0, 0.9f}, true},        {90, {0.9f, 0}, false},     {-30, {0.8f, -0.46f}, true},
        {180, {-0.95f, 0.05f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " deg, circle at " + std::to_string(c.circle.x) +
                     "," + std::to_string(c.circle.y));
        Runtime local;
        auto& box = Box("bullet", "bullet", {0, 0}, {2, 0.2f}, c.degrees);
        Circle("fruit", "fruit", c.circle.ToVector3(), 0.1f);
        local.Step(kFrame);
        EXPECT_EQ(Hits(box).size(), c.meet ? 1u : 0u);
        local.Quit();
    }
}

TEST_F(TriggerTest, ShapesFollowWorldScaleAndOffset) {
    // Unscaled, the reach is 0.2 + 0.3 = 0.5, short of 0.55. Scale (1, 2.5) makes the knife's
    // radius 0.5 and the reach 0.8. In the last row the offset becomes 1 and the radius 0.4, so
    // the fruit is 0.5 away with a reach of 0.7; an unscaled offset would leave it 1.0 away.
    struct Case {
        const char* what;
        Vector3 parentScale;
        Vector2 offset;
        Vector2 fruitAt;
        bool meet;
    };
    const Case cases[] = {
        {"unscaled miss", {1, 1, 1}, {0, 0}, {0.55f, 0}, false},
        {"doubled circle reaches", {2, 2, 1}, {0, 0}, {0.55f, 0}, true},
        {"larger axis counts", {1, 2.5f, 1}, {0, 0}, {0.55f, 0}, true},
        {"offset moves the shape", {1, 1, 1}, {0.5f, 0}, {0.9f, 0}, true},
        {"offset scales too", {2, 2, 1}, {0.5f, 0}, {1.5f, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime local;
        auto& parent = GameObject::Create("parent");
        parent.transform.SetLocalScale(c.parentScale);
        auto& knife = Circle("knife", "knife", {0, 0}, 0.2f);
        knife.SetParent(&parent, false);
        knife.GetComponent<Collider2D>()->offset = c.offset;
        auto& fruit = Circle("fruit", "fruit", c.fruitAt.ToVector3(), 0.3f);
        local.Step(kFrame);
        EXPECT_EQ(Hits(fruit).size(), c.meet ? 1u : 0u);
        local.Quit();
    }
}

TEST_F(TriggerTest, StretchedKnifeBoxCoversItsLength) {
    // A knife scaled (10, 1) turns its small box into a long blade.
    auto& knife = Box("knife", "knife", {0, 0}, {0.2f, 0.2f}, 0);
    // Half the width becomes 0.1 × 10 = 1, which covers the fruit at 0.9; unscaled, the reach
    // would be 0.2. The z scale of 0 must not affect the flat shape.
    knife.transform.SetLocalScale({10, 1, 0});
    auto& fruit = Circle("fruit", "fruit", {0.9f, 0}, 0.1f);
    rt.Step(kFrame);
    EXPECT_EQ(Hits(fruit), Names{"knife"});
}

TEST_F(TriggerTest, HandlerDisablingItsColliderStopsLaterPairs) {
    // Cutting a fruit hides it; a second knife in the same pass must not crash or leak.
    class Cut : public Component {
      public:
        // Runs in the middle of a pass, while the other knife's overlap with the same fruit may
        // still be waiting.
        void OnTriggerEnter2D(Collider2D&) override { gameObject().SetActive(false); }
    };
    auto& fruit = Circle("fruit", "fruit", {0, 0}, 0.3f);
    fruit.AddComponent<Cut>();
    Circle("k1", "knife", {0.1f, 0}, 0.1f);
    Circle("k2", "knife", {-0.1f, 0}, 0.1f);
    rt.Step(kFrame);
    EXPECT_FALSE(fruit.ActiveSelf());
    // The knives still lie over the hidden fruit, yet its pairs must be gone from the touching
    // set. The step after this must also run through with the fruit hidden.
    EXPECT_EQ(PhysicsWorld::Get().TouchingPairCount(), 0);
    rt.Step(kFrame);
}
