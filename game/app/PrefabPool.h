#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/IdleQueue.h"

namespace tw {

// The ready copies of one template, parked out of view while idle.
class PrefabPool {
  public:
    static inline engine::Ref<engine::GameObject> m_RootInstance;
    static inline engine::Ref<engine::GameObject> m_UIRootInstance;

    std::string m_Name;
    engine::GameObject* m_Prefab = nullptr;  // owned by the resource store
    IdleQueue m_Queue;
    bool m_DontDestroy = false;
    bool m_IsUIPrefab = false;
    bool m_DespawnIsDestroy = false;
    static constexpr int maxQueueCount = 20;
    static constexpr int maxUIQueueCount = 30;

    PrefabPool(const std::string& path, const std::string& name, bool isUIPrefab);
    PrefabPool(const std::string& path, const std::string& name, int defaultCount, bool isUIPrefab);
    PrefabPool(engine::GameObject* prefab, bool isUIPrefab);
    PrefabPool(engine::GameObject* prefab, int defaultCount, bool isUIPrefab);

    // A new copy named after the pool key; null when the template is absent.
    engine::GameObject* Create();
    // The oldest idle copy at local (0, 0, 0), activated; a new one when none is idle.
    engine::GameObject* Spawn();
    void Despawn(engine::GameObject* item, bool bhide);
    void HideItem(engine::GameObject* item, bool bhide);
    void Destroy(bool unLoadAll);
    void DefaultOne();
    void DontDestroy() { m_DontDestroy = true; }
    void DespawnIsDestroy() { m_DespawnIsDestroy = true; }
    bool CanDestroy() const { return !m_DontDestroy; }
    IdleQueue& GetQuere() { return m_Queue; }

    static engine::GameObject& GetPoolRoot(bool bIsUIPrefab);
    static void Clear();

  private:
    void Fill(int count);
    std::string key_;
};

}  // namespace tw
