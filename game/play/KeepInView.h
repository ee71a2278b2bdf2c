#pragma once

namespace engine {
class GameObject;
}

namespace tw {

// Moves an object sideways just far enough that a box of halfWidth (world units) about it lies
// inside the main camera's view; centres it when the box is wider than the view.
void KeepInView(engine::GameObject& go, float halfWidth);

}  // namespace tw
