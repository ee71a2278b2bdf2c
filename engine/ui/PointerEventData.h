#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// What pointer handlers receive: where the pointer is and what the press is doing.
struct PointerEventData {
    Vector2 position;                    // screen pixels, origin top left
    Vector2 delta;                       // movement since the last frame, screen pixels
    Vector2 pressPosition;               // where the press began
    Vector3 worldPosition;               // the pointer on the canvas plane of the pressed object
    GameObject* pointerPress = nullptr;  // the object that took the press, if any
    GameObject* pointerDrag = nullptr;   // the object receiving drag events, if any
    GameObject* hit = nullptr;           // the topmost UI object under the pointer
    bool dragging = false;
};

}  // namespace engine
