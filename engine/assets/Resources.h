#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/GameObject.h"

namespace engine {

// The resource store: items addressed by folder and name without extension
// ("Prefab/knifies/dao_1", "Config/level_list"), searched in the asset roots in order.
// Templates are parsed once and cached as detached object trees that never run hooks.
class Resources {
  public:
    // Where items are looked up, first match wins. A root is a folder or a ".zip" archive
    // holding the same folders.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    // The default roots, found from the executable's place (see AssetLocator).
    static std::vector<std::string> DefaultRoots();

    // The full path of the first file "<root>/<path><ext>" for the given extensions.
    static std::optional<std::string> ResolveFile(std::string_view path,
                                                  const std::vector<std::string>& extensions);
    // A text item (".json", ".txt"); empty optional when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // The bytes of a file ResolveFile named (inside an archive root or on disk); empty optional
    // when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& file);
    // Every item below folder ("Sprite") with one of the extensions, over all roots, as
    // resource names without extension ("Sprite/apple"), sorted, each once.
    static std::vector<std::string> ListFolder(const std::string& folder,
                                               const std::vector<std::string>& extensions);

    // A template: "<path>.json" parsed as an object tree, or an item a fallback factory makes
    // (a sprite file becomes an object carrying one sprite). Null when missing or broken; the
    // faults are logged and, when errors is given, collected.
    static GameObject* LoadPrefab(std::string_view path, DataErrors* errors = nullptr);

    // Makes objects for items that are not template files, by file extension.
    using PrefabFactory = std::function<std::unique_ptr<GameObject>(const std::string& path,
                                                                    const std::string& file)>;
    static void AddPrefabFactory(std::vector<std::string> extensions, PrefabFactory factory);

    // Counts every template instantiation since start (tests use it to prove pools hold).
    static long InstantiateCount();

    // Deep copy of a template or a live subtree, references inside it remapped to the copy.
    // The copy goes under parent (local pose kept) or becomes a root of the world, and its
    // hooks run there.
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Same, detached: the caller owns the copy and no hooks run until it joins the world.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);

    static void ClearCache();
};

}  // namespace engine
