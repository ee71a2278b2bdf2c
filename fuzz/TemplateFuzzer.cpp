// Templates, scenes and level files (a level file is a piece template): "template\n<JSON>" or
// "scene\n<JSON>" is read over the shipped data, so its includes and references reach real
// files, and what it builds is copied as play copies templates.
#include "FuzzSupport.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Runtime.h"
#include "game/app/GameBootstrap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    static engine::Runtime runtime;
    static const std::vector<std::string> shipped = [] {
        tw::GameBootstrap::RegisterAllComponents();
        return engine::Resources::DefaultRoots();
    }();
    const auto [head, body] = fuzz::HeadAndBody(fuzz::Text(data, size));
    const bool scene = head == "scene";
    const std::string root = fuzz::FreshDir("templates");
    engine::Files::MakeDirs(root + "/Prefab");
    engine::Files::MakeDirs(root + "/Scenes");
    engine::Files::WriteAtomic(root + (scene ? "/Scenes/fuzz.json" : "/Prefab/fuzz.json"), body);
    std::vector<std::string> roots{root};
    roots.insert(roots.end(), shipped.begin(), shipped.end());
    engine::Resources::SetRoots(roots);

    engine::DataErrors errors;
    engine::TemplateReader reader(errors);
    if (scene) {
        for (const auto& object : reader.ReadScene("Scenes/fuzz"))
            engine::Resources::Clone(*object);
    } else if (auto object = reader.ReadTemplate("Prefab/fuzz")) {
        engine::Resources::Clone(*object);
    }
    return 0;
}
