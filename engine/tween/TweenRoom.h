#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/CatmullRomPath.h"

namespace engine::detail {

// What only some tweens need (a path's points and curve, a keyed ease), lent by the tween
// manager from rooms made up front so that such tweens allocate nothing; a slot holds the
// index of its room while it lives.
struct TweenRoom {
    std::vector<Vector3> pathInput;
    CatmullRomPath path;
    AnimationCurve curve;
};

}  // namespace engine::detail
