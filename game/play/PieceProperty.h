#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/AnimationCurve.h"

namespace tw {

// One speed profile of a wave: how fast its fruits turn over a stretch of time, or by angle.
class PieceProperty {
  public:
    float minSpeed = 0;
    float maxSpeed = 0;
    float time = 1;
    engine::AnimationCurve curve;
    bool isDistanceMode = false;

    // {"minSpeed", "maxSpeed", "time", "curve", "isDistanceMode"}; throws naming a bad key.
    static PieceProperty FromJson(const nlohmann::json& data);
};

}  // namespace tw
