#include "game/play/FruitParts.h"

namespace tw {

Knife* FruitParts::BulletKnife(engine::GameObject&) {
    return nullptr;
}

bool FruitParts::PlayParticles(engine::GameObject&) {
    return true;
}

}  // namespace tw
