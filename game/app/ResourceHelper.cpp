/*
 * Turns short asset names into loaded assets by putting the folder for their kind in front and
 * handing the path to engine::Resources. Sprites are reached through a prefab that carries them,
 * and audio yields only a checked path. Pieces take a longer way: with levelFilesEnabled set, a
 * level file in the user data folder is tried first, and the built-in prefab is the fallback.
 */
#include "game/app/ResourceHelper.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"

namespace tw {

// A file that cannot be loaded gives "", which callers cannot tell from an empty file.
std::string ResourceHelper::LoadConfigString(const std::string& configFileName) {
    return engine::Resources::LoadText(config_path + configFileName).value_or("");
}

engine::GameObject* ResourceHelper::LoadPrefab(const std::string& path,
                                               const std::string& filename) {
    return engine::Resources::LoadPrefab(path + filename);
}

engine::GameObject* ResourceHelper::LoadEffectPrefab(const std::string& prefabName) {
    return LoadPrefab(effect_path, prefabName);
}

std::shared_ptr<engine::Sprite> ResourceHelper::LoadSprite(const std::string& fileName) {
    auto* go = LoadPrefab(sprite_path, fileName);
    if (!go) return nullptr;
    auto* r = go->GetComponent<engine::SpriteRenderer>();
    return r ? r->Sprite() : nullptr;
}

// Gives the path as built here, without the .wav or .ogg that was tried, or "" when neither
// resolves.
std::string ResourceHelper::LoadAudio(const std::string& fileName) {
    std::string path = audio_path + fileName;
    return engine::Resources::ResolveFile(path, {".wav", ".ogg"}) ? path : "";
}

engine::GameObject* ResourceHelper::LoadPiecePrefab(const std::string& prefabName) {
    if (levelFilesEnabled) {
        // Downloaded level files are parsed once per process, like built-in templates.
        static std::unordered_map<std::string, std::unique_ptr<engine::GameObject>> loaded;
        auto it = loaded.find(prefabName);
        if (it == loaded.end()) {
            std::unique_ptr<engine::GameObject> made;
            std::string file =
                engine::Platform::Folders().UserDataDir() + "/levels/" + prefabName + ".levelpak";
            std::ifstream in(file, std::ios::binary);
            if (in) {
                std::stringstream ss;
                ss << in.rdbuf();
                const std::string text = ss.str();
                // A text refused by the nesting check and a syntax error both end as a discarded
                // value; the false argument keeps parse from throwing, so one test covers both.
                auto j = engine::JsonNesting::Sane(text)
                             ? nlohmann::json::parse(text, nullptr, false)
                             : nlohmann::json(nlohmann::json::value_t::discarded);
                if (!j.is_discarded()) {
                    engine::DataErrors errors;
                    engine::TemplateReader reader(errors);
                    made = reader.ReadTemplateJson(j, file);
                } else {
                    engine::Log::Write("level file ", file,
                                       " is unreadable; using the built-in piece");
                }
            }
            // A missing or unreadable file is stored too, as null, so the disk is tried once per
            // name and later calls go straight to the built-in piece. The map owns the object;
            // callers only borrow the pointer.
            it = loaded.emplace(prefabName, std::move(made)).first;
        }
        if (it->second) return it->second.get();
    }
    return LoadPrefab(piece_path, prefabName);
}

}  // namespace tw
