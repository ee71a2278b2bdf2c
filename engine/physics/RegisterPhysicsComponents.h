#pragma once

namespace engine {

// Registers CircleCollider2D, BoxCollider2D and Rigidbody2D for data. Call once at start-up.
void RegisterPhysicsComponents();

}  // namespace engine
