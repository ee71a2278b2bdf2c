/*
 * Clamps an object's world x against the main camera's current view, leaving y and z alone and
 * doing nothing without a camera.
 */
#include "game/play/KeepInView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace tw {

void KeepInView(engine::GameObject& go, float halfWidth) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    float room = cam->WorldWidth() / 2 - halfWidth;
    float center = cam->transform().Position().x;
    engine::Vector3 p = go.transform.Position();
    // Testing room first keeps the lower bound below the upper one, as std::clamp requires.
    p.x = room > 0 ? std::clamp(p.x, center - room, center + room) : center;
    go.transform.SetPosition(p);
}

}  // namespace tw
