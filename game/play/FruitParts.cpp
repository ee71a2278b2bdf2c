#include "game/play/FruitParts.h"

#include "engine/anim/ParticleSystem.h"

namespace tw {

Knife* FruitParts::BulletKnife(engine::GameObject&) {
    return nullptr;
}

bool FruitParts::PlayParticles(engine::GameObject& go) {
    auto* particles = go.GetComponent<engine::ParticleSystem>();
    if (!particles) return false;
    particles->Play();
    return true;
}

}  // namespace tw
