/*
 * Checks how a Rigidbody2D moves its object as the runtime steps: impulses, forces, gravity,
 * kinematic mode, and bodies that are moved or removed while running. Body makes an object with a
 * body on it, and Run steps whole frames of 1/60 s. Velocity is read from the body and position
 * from the transform, so the tests cover the simulation and its effect on the object together.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {
constexpr double kFrame = 1 / 60.0;

struct RigidbodyTest : ::testing::Test {
    Runtime rt;
    ~RigidbodyTest() override { rt.Quit(); }

    // Places the object first, then adds the body and sets its mass and gravity scale before any
    // step runs. The reference is good only until the component or its object is destroyed.
    Rigidbody2D& Body(float mass, float gravityScale, Vector3 at = {}) {
        auto& go = GameObject::Create("juice");
        go.transform.SetPosition(at);
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.mass = mass;
        rb.gravityScale = gravityScale;
        return rb;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.25 s gives 15, where plain truncation
        // could lose one to floating-point error.
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) rt.Step(kFrame);
    }
};
}  // namespace

TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        Vector2 impulse, expected;
    };
    const Case cases[] = {
        {1.5f, {3, 6}, {2, 4}},
        {1.f, {-20, 15}, {-20, 15}},
        {4.f, {0, -2}, {0, -0.5f}},
    };
    for (const auto& c : cases) {
        auto& rb = Body(c.mass, 0);
        // An impulse changes the velocity at once, by impulse over mass: (3, 6) / 1.5 = (2, 4). It
        // can be read before any step, and with no gravity half a second then carries the body
        // half that far.
        rb.AddForce(c.impulse, ForceMode2D::Impulse);
        EXPECT_NEAR(rb.Velocity().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(rb.Velocity().y, c.expected.y, 1e-5f);
        Run(0.5);
        EXPECT_NEAR(rb.transform().Position().x, c.expected.x * 0.5f, 1e-3f);
        EXPECT_NEAR(rb.transform().Position().y, c.expected.y * 0.5f, 1e-3f);
    }
}

TEST_F(RigidbodyTest, GravityScalesPerBody) {
    struct Case {
        float scale;
    };
    for (float scale : {0.f, 1.f, 4.f}) {
        SCOPED_TRACE(scale);
        // The steps below run on this inner runtime and not on the fixture's, so the body made
        // next has to belong to it for gravity to show.
        Runtime local;
        auto& rb = Body(1.5f, scale, {0, 2, 5});
        for (int i = 0; i < 60; ++i) local.Step(kFrame);
        // Sixty steps make one second, so the speed reaches -9.81 times the scale, -39.24 at scale
        // 4. The mass of 1.5 plays no part.
        float g = -9.81f * scale;
        EXPECT_NEAR(rb.Velocity().y, g, 1e-3f);
        // Semi-implicit steps land a little below the exact parabola.
        EXPECT_NEAR(rb.transform().Position().y, 2 + 0.5f * g, 0.05f * (1 + scale));
        EXPECT_FLOAT_EQ(rb.transform().Position().z, 5) << "depth is left alone";
        local.Quit();
    }
}

TEST_F(RigidbodyTest, LongFramesDoNotCapSpeed) {
    auto& rb = Body(1, 0);
    // One long step has to cover the whole way, 200 * 0.1 = 20 units, with no limit on the
    // distance per step.
    rb.SetVelocity({0, 200});
    rt.Step(0.1);
    EXPECT_NEAR(rb.transform().Position().y, 20, 1e-3f);
}

TEST_F(RigidbodyTest, ForceActsOverTheFrame) {
    auto& rb = Body(2, 0);
    // Without a mode this is a force and not an impulse, so its effect depends on the length of
    // the step: 12 / 2 * 0.1 = 0.6.
    rb.AddForce({12, 0});
    rt.Step(0.1);
    EXPECT_NEAR(rb.Velocity().x, 0.6f, 1e-4f);
    rt.Step(0.1);
    EXPECT_NEAR(rb.Velocity().x, 0.6f, 1e-4f) << "a force lasts one frame";
}

TEST_F(RigidbodyTest, KinematicHoldsItsVelocityAndIgnoresGravityAndImpulses) {
    auto& rb = Body(1.5f, 4);
    rb.SetVelocity({1, 10});
    rb.SetKinematic(true);
    // On a body free to move this would add 100 / 1.5, about 67, to the upward speed. Here the
    // speed stays 10, and one second takes the object to y = 10.
    rb.AddForce({0, 100}, ForceMode2D::Impulse);
    Run(1);
    EXPECT_NEAR(rb.Velocity().y, 10, 1e-4f);
    EXPECT_NEAR(rb.transform().Position().y, 10, 1e-2f);
    // Paused: stopped in place.
    Vector2 saved = rb.Velocity();
    rb.SetVelocity({});
    Run(0.5);
    EXPECT_NEAR(rb.transform().Position().y, 10, 1e-2f);
    // Resumed: the old velocity, and gravity again.
    rb.SetKinematic(false);
    rb.SetVelocity(saved);
    rt.Step(kFrame);
    // One step of gravity at scale 4 takes 9.81 * 4 / 60 = 0.654 off the speed, so gravity acts
    // from the first step after kinematic mode ends.
    EXPECT_NEAR(rb.Velocity().y, 10 - 9.81f * 4 / 60, 1e-3f);
    EXPECT_NEAR(rb.Velocity().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, MovingTheObjectCarriesTheBody) {
    auto& rb = Body(1, 0);
    rb.SetVelocity({1, 0});
    rt.Step(kFrame);
    // A position set from outside carries over to the simulation: the next step goes on from (5,
    // 5) and adds 1/60 at the old velocity, without pulling the object back.
    rb.transform().SetPosition({5, 5});
    rt.Step(kFrame);
    EXPECT_NEAR(rb.transform().Position().x, 5 + 1 / 60.f, 1e-4f);
    EXPECT_NEAR(rb.transform().Position().y, 5, 1e-4f);
}

TEST_F(RigidbodyTest, RemovedAtRunTimeStopsDrivingTheObject) {
    auto& rb = Body(1.5f, 4);
    // Taken now because rb is gone once the destroy takes effect, while the object lives on.
    GameObject& go = rb.gameObject();
    Run(0.25);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 1);
    rt.Destroy(&rb);
    // The removal falls due in this step, so the height to compare with is read only after it.
    rt.Step(kFrame);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
    float y = go.transform.Position().y;
    Run(0.25);
    EXPECT_FLOAT_EQ(go.transform.Position().y, y);
    // Added again, it starts from rest where the object is.
    auto& again = go.AddComponent<Rigidbody2D>();
    // With no gravity a body at rest must stay put, so any movement would have to come from speed
    // left over from the removed one.
    again.gravityScale = 0;
    EXPECT_FLOAT_EQ(again.Velocity().y, 0);
    Run(0.25);
    EXPECT_FLOAT_EQ(go.transform.Position().y, y);
}
