#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

namespace engine {

class Graphic;

// One UI graphic under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vector3 worldPosition;
};

}  // namespace engine
