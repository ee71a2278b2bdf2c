/*
 * Creates copies of one template, hands them out and takes them back for reuse. Spawn takes the
 * oldest idle copy or instantiates one; Despawn parks a copy again, or destroys it when the queue
 * is full or the pool is marked to keep none. Idle copies hang under one of two roots shared by
 * the pools, one for UI and one for the rest, which GetPoolRoot finds or creates on demand.
 */
#include "game/app/PrefabPool.h"

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "game/app/PrefabPoolManager.h"

namespace tw {

namespace {
constexpr float kParked = 32767.f;
constexpr int kRootRoom = 2048;
}  // namespace

PrefabPool::PrefabPool(const std::string& path, const std::string& name, bool isUIPrefab)
    : m_Name(name), m_IsUIPrefab(isUIPrefab), key_(PrefabPoolManager::GetPrefabName(name)) {
    m_Prefab = engine::Resources::LoadPrefab(path + name);
    m_Queue.reserve(isUIPrefab ? maxUIQueueCount : maxQueueCount);
}

PrefabPool::PrefabPool(const std::string& path, const std::string& name, int defaultCount,
                       bool isUIPrefab)
    : PrefabPool(path, name, isUIPrefab) {
    Fill(defaultCount);
}

// key_ is built from m_Name, which works because the class declares m_Name first; members are
// initialized in declaration order.
PrefabPool::PrefabPool(engine::GameObject* prefab, bool isUIPrefab)
    : m_Name(prefab ? prefab->name : ""),
      m_Prefab(prefab),
      m_IsUIPrefab(isUIPrefab),
      key_(PrefabPoolManager::GetPrefabName(m_Name)) {
    m_Queue.reserve(isUIPrefab ? maxUIQueueCount : maxQueueCount);
}

PrefabPool::PrefabPool(engine::GameObject* prefab, int defaultCount, bool isUIPrefab)
    : PrefabPool(prefab, isUIPrefab) {
    Fill(defaultCount);
}

void PrefabPool::Fill(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = Create();
        if (!go) return;
        HideItem(go, true);
        m_Queue.emplace_back(go);
    }
}

engine::GameObject* PrefabPool::Create() {
    if (!m_Prefab) return nullptr;
    engine::GameObject& go = engine::Resources::Instantiate(*m_Prefab, &GetPoolRoot(m_IsUIPrefab));
    // The key as name lets PrefabPoolManager find the pool again from the object alone.
    go.name = key_;
    return &go;
}

engine::GameObject* PrefabPool::Spawn() {
    if (m_Queue.empty()) return Create();
    // Copied out first, because pop_front resets the slot it frees.
    engine::Ref<engine::GameObject> item = m_Queue.front();
    m_Queue.pop_front();
    engine::GameObject* go = item.Get();
    if (!go) return nullptr;
    go->transform.SetLocalPosition({0, 0, 0});
    if (!go->ActiveSelf()) go->SetActive(true);
    return go;
}

void PrefabPool::Despawn(engine::GameObject* item, bool bhide) {
    if (!item) return;
    int cap = m_IsUIPrefab ? maxUIQueueCount : maxQueueCount;
    // With 20 idle copies (30 for UI) the next one returned is destroyed, so a burst of spawns
    // does not stay in memory.
    if (m_DespawnIsDestroy || static_cast<int>(m_Queue.size()) >= cap) {
        engine::Runtime::Current().Destroy(item);
        return;
    }
    item->SetParent(&GetPoolRoot(m_IsUIPrefab), false);
    HideItem(item, bhide);
    m_Queue.emplace_back(item);
}

void PrefabPool::HideItem(engine::GameObject* item, bool bhide) {
    item->transform.SetLocalPosition({kParked, kParked, kParked});
    if (m_Prefab) {
        // Undoes turning and scaling done in play: Spawn resets only the position, so the
        // template's pose must be back before then.
        item->transform.SetLocalRotation(m_Prefab->transform.LocalRotation());
        item->transform.SetLocalScale(m_Prefab->transform.LocalScale());
    }
    if (bhide) item->SetActive(false);
}

void PrefabPool::Destroy(bool unLoadAll) {
    if (!unLoadAll && m_DontDestroy) return;
    m_Prefab = nullptr;
    for (std::size_t i = 0; i < m_Queue.size(); ++i)
        if (auto* go = m_Queue[i].Get()) engine::Runtime::Current().Destroy(go);
    m_Queue.clear();
}

void PrefabPool::DefaultOne() {
    engine::GameObject* go = Create();
    if (!go) return;
    // Unlike Fill, this leaves the copy active; only its far position keeps it out of view, and
    // Spawn then skips SetActive.
    HideItem(go, false);
    m_Queue.emplace_back(go);
}

engine::GameObject& PrefabPool::GetPoolRoot(bool bIsUIPrefab) {
    auto& cached = bIsUIPrefab ? m_UIRootInstance : m_RootInstance;
    if (auto* go = cached.Get()) return *go;
    auto& rt = engine::Runtime::Current();
    const char* name = bIsUIPrefab ? "_UIPrefabPoolInstance" : "_PrefabPoolInstance";
    // A root of this name may already exist in the runtime; adopting it avoids a second one.
    engine::GameObject* go = rt.Find(name);
    if (!go) go = &engine::GameObject::Create(name);
    // Copies come and go all through play: room for all of them.
    go->ReserveChildren(kRootRoom);
    rt.DontDestroyOnLoad(*go);
    cached = go;
    return *go;
}

void PrefabPool::Clear() {
    if (!engine::Runtime::HasCurrent()) return;
    for (auto* r : {&m_RootInstance, &m_UIRootInstance}) {
        if (auto* go = r->Get()) engine::Runtime::Current().Destroy(go);
        r->Reset();
    }
}

}  // namespace tw
