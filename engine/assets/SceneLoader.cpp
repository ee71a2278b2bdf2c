/*
 * Turns a scene file into live root objects of a runtime, through TemplateReader.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/TemplateReader.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneLoader::Install(Runtime& runtime) {
    Runtime* rt = &runtime;
    runtime.SetSceneLoader([rt](const std::string& name) { return Load(*rt, name); });
}

bool SceneLoader::Load(Runtime& runtime, const std::string& name, DataErrors* errors) {
    DataErrors local;
    TemplateReader reader(errors ? *errors : local);
    auto roots = reader.ReadScene("Scenes/" + name);
    // Also false for a scene whose objects list is empty.
    if (roots.empty()) return false;
    std::vector<Ref<GameObject>> added;
    for (auto& r : roots) {
        added.emplace_back(r.get());
        runtime.AddRoot(std::move(r), -1, false);
    }
    // Runs after the last AddRoot, so activation finds the whole scene present. The Ref is checked
    // because activating one root may destroy a later one.
    for (auto& r : added)
        if (auto* go = r.Get()) go->RefreshActivation();
    return true;
}

}  // namespace engine
