#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class b2Body;

namespace engine {

enum class ForceMode2D { Force, Impulse };

// A point mass that moves its object: gravity (scaled per body), velocity and impulses,
// simulated by the physics world's Box2D world. No turning and no collision response. A
// kinematic body ignores gravity and forces and keeps moving at the velocity it is given.
// Moving the object by hand (a tween, a placement) carries the body along.
class Rigidbody2D : public Component {
  public:
    float mass = 1;
    float gravityScale = 1;

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    // Impulse: the velocity changes at once by J / mass. Force: applied over the next step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void PushToBody(double dt);
    void PullFromBody();

    b2Body* body_ = nullptr;
    bool kinematic_ = false;
    Vector2 velocity_;  // kept while there is no body (before it is shown, after it is hidden)
    Vector2 pendingForce_;
    Vector3 written_;  // the world position the body last gave its object
};

}  // namespace engine
