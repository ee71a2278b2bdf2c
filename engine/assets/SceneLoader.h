#pragma once

#include <string>

#include "engine/assets/DataError.h"

namespace engine {

class Runtime;

// Builds scenes from "Scenes/<name>" files into a runtime.
class SceneLoader {
  public:
    // Makes the runtime load its scenes from data.
    static void Install(Runtime& runtime);
    // Reads the scene and adds its roots to the world in file order, references resolved
    // before any hook runs. False when the file is missing or unreadable.
    static bool Load(Runtime& runtime, const std::string& name, DataErrors* errors = nullptr);
};

}  // namespace engine
