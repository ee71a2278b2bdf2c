#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/app/PrefabPool.h"
#include "game/app/frame/PREFAB_TYPE.h"
#include "game/app/frame/TSingleton.h"

namespace tw {

// One pool per template name and category; play takes copies from here and gives them back.
class PrefabPoolManager : public TSingleton<PrefabPoolManager> {
  public:
    std::array<std::map<std::string, std::unique_ptr<PrefabPool>>, 5> prefabPools;
    bool bInit = false;

    void Init();
    engine::GameObject* SpawnObject(const std::string& prefabName, PREFAB_TYPE type,
                                    int defaultCount = 0);
    void DespawnObject(engine::GameObject* prefab, PREFAB_TYPE type);
    void DespawnObject(const std::string& prefabName, PREFAB_TYPE type, engine::GameObject* prefab);
    std::map<std::string, std::unique_ptr<PrefabPool>>* GetPoolByType(PREFAB_TYPE type);
    void ClearPool(PREFAB_TYPE type);
    void ClearObject();
    void DespawnIsDestroyGo(const std::string& prefabName, PREFAB_TYPE type);
    static std::string GetPrefabName(const std::string& prefabName);
    // The resource folder of a category ("" for NUMBER).
    static const std::string& FolderOf(PREFAB_TYPE type);

  private:
    friend class TSingleton<PrefabPoolManager>;
    PrefabPoolManager() = default;
};

}  // namespace tw
