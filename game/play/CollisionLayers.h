#pragma once

#include <string>
#include <vector>

#include "engine/physics/PhysicsLayers.h"

namespace tw {

// The game's collider layers and which of them meet: the knife and the skills' shots reach
// fruit; fruit never meets fruit (split halves cross the board silently), nor anything else.
class CollisionLayers {
  public:
    static constexpr const char* kKnife = "knife";
    static constexpr const char* kFruit = "fruit";
    static constexpr const char* kBullet = "bullet";
    static constexpr const char* kBeam = "beam";
    static constexpr const char* kBolt = "bolt";

    // The layers a skill's hit body may be on.
    static bool IsShot(const std::string& layer);
    static std::vector<engine::PhysicsLayers::Pair> Pairs();
    // Makes them the starting pairs of every physics world made from now on.
    static void Install();
};

}  // namespace tw
