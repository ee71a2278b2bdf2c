/*
 * Keeps a Box2D body in step with its object while the component is enabled. Around the Box2D
 * steps of a frame the world calls PushToBody and then PullFromBody; written_ holds the last
 * position both sides agreed on, so a different transform means the object was moved from outside.
 * The velocity lives in the body while there is one and in velocity_ otherwise.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Keeps the divisor above zero; a NaN fails the comparison too and becomes 1e-6.
float SafeMass(float m) {
    return m > 1e-6f ? m : 1e-6f;
}
}  // namespace

void Rigidbody2D::OnEnable() {
    auto& world = PhysicsWorld::Get();
    b2BodyDef def;
    def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    Vector3 p = transform().Position();
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.gravityScale = gravityScale;
    body_ = world.Box2D().CreateBody(&def);
    written_ = p;
    PushToBody(0);
    world.AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Must be read while the body exists, so that the next OnEnable starts with the same velocity.
    velocity_ = Velocity();
    if (Runtime::HasCurrent())
        if (auto* world = Runtime::Current().FindModule<PhysicsWorld>()) {
            world->RemoveBody(*this);
            world->Box2D().DestroyBody(body_);
        }
    body_ = nullptr;
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (!body_) return;
    b2Vec2 v = body_->GetLinearVelocity();
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Box2D clears a body's motion on a type change; ours keeps it.
    body_->SetLinearVelocity(v);
    body_->SetAwake(true);
    // Box2D recomputes the mass on a type change, so ours is written again.
    PushToBody(0);
}

Vector2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        body_->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (kinematic_) return;
    if (mode == ForceMode2D::Impulse) {
        SetVelocity(Velocity() + force / SafeMass(mass));
        return;
    }
    pendingForce_ += force;
}

void Rigidbody2D::PushToBody(double dt) {
    if (!body_) return;
    b2MassData md;
    md.mass = SafeMass(mass);
    md.center.SetZero();
    md.I = 0;
    if (!kinematic_) body_->SetMassData(&md);
    body_->SetGravityScale(gravityScale);
    Vector3 p = transform().Position();
    if (p.x != written_.x || p.y != written_.y) {
        body_->SetTransform(b2Vec2(p.x, p.y), 0);
        written_ = p;
    }
    // Box2D forgets forces after each of its steps; a frame may take several, so the force
    // becomes the velocity it adds over the frame.
    if (!kinematic_ && dt > 0 && (pendingForce_.x != 0 || pendingForce_.y != 0)) {
        // A force of 10 on a mass of 2 over 0.02 s adds 10 * 0.02 / 2 = 0.1 to the velocity.
        Vector2 dv = pendingForce_ * static_cast<float>(dt / SafeMass(mass));
        b2Vec2 v = body_->GetLinearVelocity();
        body_->SetLinearVelocity(b2Vec2(v.x + dv.x, v.y + dv.y));
    }
    // Dropped for kinematic bodies too, so an old force cannot appear after a switch back; a push
    // with dt 0 leaves it waiting.
    if (dt > 0) pendingForce_ = {};
    body_->SetAwake(true);
}

void Rigidbody2D::PullFromBody() {
    if (!body_) return;
    b2Vec2 p = body_->GetPosition();
    Vector3 now = transform().Position();
    Vector3 next{p.x, p.y, now.z};
    transform().SetPosition(next);
    // Read back rather than copied from next: if the transform returns slightly different numbers,
    // the next push would take that for a move by hand.
    written_ = transform().Position();
}

}  // namespace engine
