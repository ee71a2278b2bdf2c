#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A handler named in scene data: a method of a component type on a target object,
// e.g. a button's click bound to UIGameMenu.OnClickPause.
struct HandlerBinding {
    Ref<GameObject> target;
    std::string component;  // registered type name; a subclass's instance matches too
    std::string method;
    std::string argument;  // passed to handlers that take a text

    // Calls the handler; false (with one log line) when target, component or method is missing.
    bool Invoke(GameObject* sender) const;
};

}  // namespace engine
