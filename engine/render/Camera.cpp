/*
 * Picks the camera by a depth-first search of the current world on each call of main, and builds a
 * fresh View from its position, size and the screen.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// An inactive object hides its whole subtree; an object's own camera wins over its children's.
Camera* FindCamera(const GameObject& go) {
    if (!go.ActiveSelf()) return nullptr;
    // Looked up every frame: no list of the components is built.
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (auto* c = go.GetComponentAt(i)->As<Camera>(); c && c->Enabled()) return c;
    for (int i = 0; i < go.ChildCount(); ++i)
        if (Camera* c = FindCamera(*go.GetChild(i))) return c;
    return nullptr;
}
}  // namespace

Camera* Camera::main() {
    if (!Runtime::HasCurrent()) return nullptr;
    for (auto& root : Runtime::Current().Roots())
        if (Camera* c = FindCamera(*root)) return c;
    return nullptr;
}

View Camera::GetView() const {
    View v;
    Vector3 p = transform().Position();
    v.center = {p.x, p.y};
    // The floor keeps the size positive, so zero or negative settings cannot upset the scale.
    v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    v.width = Screen::width();
    v.height = Screen::height();
    return v;
}

float Camera::WorldWidth() const {
    View v = GetView();
    return v.width / v.PixelsPerUnit();
}

}  // namespace engine
