/*
 * Routes spawn and despawn requests to the pool for a category and name. SpawnObject creates the
 * pool on the first request, and each copy carries the pool's key as its name, which is how the
 * shorter DespawnObject finds the way back. An object with no matching pool is destroyed instead.
 */
#include "game/app/PrefabPoolManager.h"

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/frame/ResourceHelper.h"

namespace tw {

void PrefabPoolManager::Init() {
    if (bInit) return;
    bInit = true;
    for (auto& m : prefabPools) m.clear();
}

const std::string& PrefabPoolManager::FolderOf(PREFAB_TYPE type) {
    static const std::string none;
    switch (type) {
        case PREFAB_TYPE::KNIFE:
            return ResourceHelper::knife_path;
        case PREFAB_TYPE::ANIMATION:
            return ResourceHelper::animation_path;
        case PREFAB_TYPE::FRUIT:
            return ResourceHelper::fruit_path;
        case PREFAB_TYPE::EFFECT:
            return ResourceHelper::effect_path;
        case PREFAB_TYPE::SPRITE:
            return ResourceHelper::sprite_path;
        default:
            return none;
    }
}

// Turns a path into a flat key: "boss/apple" becomes "boss_apple".
std::string PrefabPoolManager::GetPrefabName(const std::string& prefabName) {
    std::string key = prefabName;
    for (char& c : key)
        if (c == '/') c = '_';
    return key;
}

std::map<std::string, std::unique_ptr<PrefabPool>>* PrefabPoolManager::GetPoolByType(
    PREFAB_TYPE type) {
    int t = static_cast<int>(type);
    // prefabPools holds five maps, so only 0 to 4 may index it; callers take null to mean no such
    // category.
    if (t < 0 || t > 4) return nullptr;
    return &prefabPools[t];
}

engine::GameObject* PrefabPoolManager::SpawnObject(const std::string& prefabName, PREFAB_TYPE type,
                                                   int defaultCount) {
    auto* pools = GetPoolByType(type);
    if (!pools) return nullptr;
    // A name without folders is its own key: spawning in play copies no string.
    std::string converted;
    const std::string* key = &prefabName;
    if (prefabName.find('/') != std::string::npos) {
        converted = GetPrefabName(prefabName);
        key = &converted;
    }
    auto it = pools->find(*key);
    // The pool gets the original name, slashes included, because the template is loaded from
    // folder plus name. defaultCount counts only here: later calls for the same key ignore it.
    if (it == pools->end())
        it = pools
                 ->emplace(*key, std::make_unique<PrefabPool>(FolderOf(type), prefabName,
                                                              defaultCount, false))
                 .first;
    return it->second->Spawn();
}

void PrefabPoolManager::DespawnObject(engine::GameObject* prefab, PREFAB_TYPE type) {
    if (!prefab) return;
    // Relies on the name given at creation; a copy renamed in play matches no pool and is
    // destroyed.
    DespawnObject(prefab->name, type, prefab);
}

void PrefabPoolManager::DespawnObject(const std::string& prefabName, PREFAB_TYPE type,
                                      engine::GameObject* prefab) {
    if (!prefab) return;
    // The pool puts back only the transform, so a tint set in play would otherwise show on the
    // next spawn.
    if (auto* r = prefab->GetComponent<engine::SpriteRenderer>()) r->color = engine::Color::White();
    auto* pools = GetPoolByType(type);
    if (pools) {
        auto it = pools->find(prefabName);
        if (it != pools->end()) {
            it->second->Despawn(prefab, true);
            return;
        }
    }
    engine::Runtime::Current().Destroy(prefab);
}

void PrefabPoolManager::ClearPool(PREFAB_TYPE type) {
    auto* pools = GetPoolByType(type);
    if (!pools) return;
    for (auto& [k, p] : *pools) p->Destroy(false);
    pools->clear();
}

void PrefabPoolManager::ClearObject() {
    for (auto& pools : prefabPools) {
        // Passing true also empties pools marked DontDestroy, which ClearPool's false leaves
        // alone.
        for (auto& [k, p] : pools) p->Destroy(true);
        pools.clear();
    }
}

void PrefabPoolManager::DespawnIsDestroyGo(const std::string& prefabName, PREFAB_TYPE type) {
    auto* pools = GetPoolByType(type);
    if (!pools) return;
    auto it = pools->find(GetPrefabName(prefabName));
    // Marks an existing pool only; before the first spawn of that name this does nothing. Copies
    // already idle are still handed out.
    if (it != pools->end()) it->second->DespawnIsDestroy();
}

}  // namespace tw
