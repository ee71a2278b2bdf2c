#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsLayers.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D physics of one runtime. In the Physics frame phase it first moves the rigid bodies
// (Box2D, no collision response), then runs the trigger pass: every pair of colliders whose
// layers meet and of which one is a trigger is tested along the motion since the last pass
// (so nothing fast slips through), and a pair that was not overlapping before gets one enter
// call on each side. Pairs still overlapping stay quiet; apart again, the next overlap enters
// again. A collider that joins (shown, enabled, added) is tested where it stands.
class PhysicsWorld : public RuntimeModule {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The current runtime's world (made on first use).
    static PhysicsWorld& Get();

    PhysicsLayers& Layers() { return layers_; }
    Vector2 Gravity() const { return gravity_; }
    void SetGravity(Vector2 g);

    // One pass of bodies then triggers over the last frame (the phase hook calls it).
    void Step(double deltaSeconds);

    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    // Pairs overlapping at the end of the last pass.
    int TouchingPairCount() const { return static_cast<int>(touching_.size()); }

    // Membership, kept by the components as they are shown and hidden.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddBody(Rigidbody2D& b);
    void RemoveBody(Rigidbody2D& b);
    b2World& Box2D() { return *world_; }

  private:
    struct Event {
        Ref<Collider2D> a, b;
    };
    struct Item;  // one collider in a pass
    void StepBodies(double dt);
    void StepTriggers();
    static void Deliver(Collider2D& self, Collider2D& other);

    Runtime& runtime_;
    int hook_ = 0;
    PhysicsLayers layers_;
    Vector2 gravity_{0, -9.81f};
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    // Pairs overlapping now, sorted (a set would take a node from the heap for each contact).
    std::vector<std::uint64_t> touching_;
    std::uint32_t nextSerial_ = 1;
    // Kept between frames so that a pass allocates nothing once they have grown.
    std::vector<Event> events_, delivering_;
    std::vector<Item> items_;
};

}  // namespace engine
