/*
 * Turns resource names into paths and fetches templates, sprites, sounds and text through the
 * engine's resource layer. Pieces take a second route: when level files are enabled, a file in the
 * local level folder is read, parsed and cached, and any failure there falls back to the built-in
 * prefab. The cache is a plain static map without a lock, so piece loads must not run
 * concurrently.
 */
#include "game/app/frame/ResourceHelper.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/frame/AbUtils.h"

namespace tw {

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

std::string ResourceHelper::LoadAudio(const std::string& fileName) {
    std::string path = audio_path + fileName;
    // The extensions serve only to test for existence; the returned path carries none.
    return engine::Resources::ResolveFile(path, {".wav", ".ogg"}) ? path : "";
}

engine::GameObject* ResourceHelper::LoadPiecePrefab(const std::string& prefabName) {
    if (levelFilesEnabled) {
        if (auto* downloaded = LoadLevelFile(prefabName)) return downloaded;
    }
    return LoadPrefab(piece_path, prefabName);
}

engine::GameObject* ResourceHelper::LoadLevelFile(const std::string& prefabName) {
    // Parsed templates are kept by content: the file is read at every load so that a file the
    // update wrote during the run is seen, and a missing file is looked for again next time.
    struct Parsed {
        std::string bytes;
        std::unique_ptr<engine::GameObject> piece;
    };
    static std::unordered_map<std::string, Parsed> parsed;
    // The name becomes part of a file path, so one containing ".." is refused before any file
    // access.
    if (prefabName.empty() || prefabName.find("..") != std::string::npos) return nullptr;
    const std::string file = AbUtils::LocalLevelFolder() + prefabName + ".levelpak";
    auto bytes = engine::Files::ReadBytes(file);
    if (!bytes) return nullptr;
    auto it = parsed.find(prefabName);
    // Unchanged bytes give the same template again. The stored piece may be null, so a bad file is
    // neither parsed nor logged again until its content changes.
    if (it != parsed.end() && it->second.bytes == *bytes) return it->second.piece.get();
    auto piece = ParseLevelFile(*bytes, file);
    Parsed& entry = parsed[prefabName];
    entry.bytes = std::move(*bytes);
    // The cache owns the template. Replacing it destroys the previous one, so a pointer returned
    // earlier for this name lasts only until a load finds different bytes.
    entry.piece = std::move(piece);
    return entry.piece.get();
}

std::unique_ptr<engine::GameObject> ResourceHelper::ParseLevelFile(const std::string& bytes,
                                                                   const std::string& file) {
    // Parsing runs with exceptions off. Text that is nested too deeply or malformed ends as a
    // discarded value, which fails the object test below.
    auto j = engine::JsonNesting::Sane(bytes) ? nlohmann::json::parse(bytes, nullptr, false)
                                              : nlohmann::json(nlohmann::json::value_t::discarded);
    engine::DataErrors errors;
    std::unique_ptr<engine::GameObject> made;
    if (j.is_object()) {
        engine::TemplateReader reader(errors);
        made = reader.ReadTemplateJson(j, file);
    }
    // A template that was built but left errors behind is dropped too, so a half-read piece is
    // never returned.
    if (made && errors.Empty()) return made;
    engine::Log::Write("level file ", file, " is unreadable; using the built-in piece");
    return nullptr;
}

}  // namespace tw
