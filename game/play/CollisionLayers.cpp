/*
 * Pairs each of the four hitting layers with fruit and registers the result as the physics
 * starting pairs; the knife hits fruit but is no shot.
 */
#include "game/play/CollisionLayers.h"

namespace tw {

bool CollisionLayers::IsShot(const std::string& layer) {
    return layer == kBullet || layer == kBeam || layer == kBolt;
}

std::vector<engine::PhysicsLayers::Pair> CollisionLayers::Pairs() {
    std::vector<engine::PhysicsLayers::Pair> pairs;
    for (const char* hitter : {kKnife, kBullet, kBeam, kBolt}) pairs.emplace_back(hitter, kFruit);
    return pairs;
}

void CollisionLayers::Install() {
    engine::PhysicsLayers::SetStartingPairs(Pairs());
}

}  // namespace tw
