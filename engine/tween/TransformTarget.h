#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// The object whose transform a tween drives, given as the object, its transform or one of its
// components; the tween's target is always the object.
struct TransformTarget {
    GameObject& object;

    TransformTarget(GameObject& go) : object(go) {}
    TransformTarget(Transform& t) : object(t.gameObject()) {}
    TransformTarget(Component& c) : object(c.gameObject()) {}
};

}  // namespace engine
