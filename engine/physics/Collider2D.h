#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

// Base of the 2D trigger shapes. While active and enabled a collider takes part in the
// physics world's overlap tests, following its object's world transform; the enter hook
// (OnTriggerEnter2D) reaches every component on both owners on the first frame of overlap.
class Collider2D : public Component {
  public:
    Vector2 offset;         // local centre of the shape
    bool isTrigger = true;  // pairs where neither side is a trigger are never reported
    std::string layer = "default";

    // The shape as it stands now in the world plane.
    virtual ColliderShape WorldShape() const = 0;

    // Forgets the previous pose, so that the next overlap test does not sweep from it (call
    // after jumping an object to a far place when the path between must not count).
    void ResetSweep() { hasPrevious_ = false; }
    // ResetSweep on every collider at and below root (after teleporting a whole object).
    static void ResetSweeps(GameObject& root);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    ColliderShape previous_;
    bool hasPrevious_ = false;
    std::uint32_t serial_ = 0;  // registration order in the physics world
};

}  // namespace engine
