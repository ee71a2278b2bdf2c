#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/GameObject.h"

namespace engine {

// Builds detached object trees from the JSON of templates and scenes.
//
// An object: {"name", "active", "tag", "pos":[x,y,z], "rot":[x,y,z] (degrees), "scale":
// number or [x,y,z], "components":[{"type": "...", <field>: value...}], "children":[...]}.
// {"include": "Scenes/panels/Main", ...overrides} stands for the root of another file, with
// "name", "active", "pos", "rot" and "scale" overridable. A reference field holds a path of
// child names from the root of the file it is written in ("" is the root itself); a path
// starting with "/" starts at the scene's roots (scenes only).
// A scene file: {"objects": [...]}.
class TemplateReader {
  public:
    // A reader without the world resolves "/..." paths of a template only within a scene being
    // read, and leaves them unjudged in a template read by itself (a checker's reading).
    explicit TemplateReader(DataErrors& errors, bool useWorld = true)
        : errors_(errors), useWorld_(useWorld) {}

    // One template file's tree; null when the file is missing or its root is broken.
    std::unique_ptr<GameObject> ReadTemplate(const std::string& resourcePath);
    std::unique_ptr<GameObject> ReadTemplateJson(const nlohmann::json& j, const std::string& file);
    // The roots of a scene file, references resolved across them.
    std::vector<std::unique_ptr<GameObject>> ReadScene(const std::string& resourcePath);

  private:
    struct FileScope;
    std::unique_ptr<GameObject> ReadObject(const nlohmann::json& j, const std::string& file,
                                           const std::string& pointer, FileScope& scope, int depth);
    void ReadComponents(GameObject& go, const nlohmann::json& list, const std::string& file,
                        const std::string& pointer, FileScope& scope);

    DataErrors& errors_;
    bool useWorld_;
};

}  // namespace engine
