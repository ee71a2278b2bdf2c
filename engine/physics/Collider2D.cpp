/*
 * Registers a collider with the physics world when enabled and removes it when disabled. Removal
 * tolerates a missing runtime or world, so disabling during teardown does nothing then.
 */
#include "engine/physics/Collider2D.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider2D::OnEnable() {
    Runtime::Current().Module<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::ResetSweeps(GameObject& root) {
    std::vector<Collider2D*> all;
    root.GetComponentsInChildren(all, true);
    for (auto* c : all) c->ResetSweep();
}

void Collider2D::OnDisable() {
    if (!Runtime::HasCurrent()) return;
    if (auto* world = Runtime::Current().FindModule<PhysicsWorld>()) world->RemoveCollider(*this);
}

}  // namespace engine
