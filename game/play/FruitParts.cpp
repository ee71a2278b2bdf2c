/*
 * Looks up two optional components on other objects, a Bullet and a ParticleSystem, and reports a
 * missing one through the return value instead of failing.
 */
#include "game/play/FruitParts.h"

#include "engine/anim/ParticleSystem.h"
#include "game/play/Knife.h"
#include "game/skills/Bullet.h"

namespace tw {

Knife* FruitParts::BulletKnife(engine::GameObject& go) {
    Bullet* bullet = go.GetComponent<Bullet>();
    return bullet ? bullet->knife.Get() : nullptr;
}

bool FruitParts::PlayParticles(engine::GameObject& go) {
    auto* particles = go.GetComponent<engine::ParticleSystem>();
    if (!particles) return false;
    particles->Play();
    return true;
}

}  // namespace tw
