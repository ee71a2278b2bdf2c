#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Sprite;
}

namespace tw {

// Finds templates, sprites, sounds and text files by folder and name.
class ResourceHelper {
  public:
    static inline const std::string config_path = "Config/";
    static inline const std::string sprite_path = "Sprite/";
    static inline const std::string effect_path = "Effect/";
    static inline const std::string audio_path = "Audio/";
    static inline const std::string piece_path = "Prefab/pieces/";
    static inline const std::string knife_path = "Prefab/knifies/";
    static inline const std::string fruit_path = "Prefab/fruits/";
    static inline const std::string animation_path = "Animation/";

    // The text of "Config/<name>", or "" when absent.
    static std::string LoadConfigString(const std::string& configFileName);
    static engine::GameObject* LoadPrefab(const std::string& path, const std::string& filename);
    static engine::GameObject* LoadEffectPrefab(const std::string& prefabName);
    // The sprite carried by the template "Sprite/<name>"; null when absent.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& fileName);
    // The resource path of a sound clip "Audio/<name>" when it exists, else "".
    static std::string LoadAudio(const std::string& fileName);
    // A piece (wave) template: the downloaded level file first when the hot-update setting is
    // on, then the built-in one.
    static engine::GameObject* LoadPiecePrefab(const std::string& prefabName);

    // The template of "<data folder>/levels/<name>.levelpak"; null when the file is missing or
    // does not hold a valid template.
    static engine::GameObject* LoadLevelFile(const std::string& prefabName);

    // Mirrors the "ab_hotfix" setting; the configuration sets it when the tables load.
    static inline bool levelFilesEnabled = false;

  private:
    static std::unique_ptr<engine::GameObject> ParseLevelFile(const std::string& bytes,
                                                              const std::string& file);
};

}  // namespace tw
