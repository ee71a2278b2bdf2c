#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// A named node of the scene tree: owns its components and children.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object under parent, or as a root of the current world when parent is null.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);

    std::string name;
    std::string tag;
    Transform transform;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Changes whenever some object becomes active in the hierarchy or is destroyed, so that
    // whoever waits for hidden objects looks again only when something may have changed.
    static std::uint64_t ShownSerial() { return shownSerial_; }
    void SetActive(bool active);
    bool InWorld() const;
    bool PendingDestroy() const { return pendingDestroy_; }

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Room for this many children, so that adding them later (in play) allocates nothing.
    void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(count)); }
    GameObject* GetChild(int index) const;
    // Moves under newParent (null = a root of the world) at the end, or at index when >= 0.
    void SetParent(GameObject* newParent, bool worldPositionStays = true, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A path of child names below this object ("Image/Text"); null when missing.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c), Component::HooksOf<T>(), "");
        return ref;
    }
    // Attaches a component built elsewhere (the registry); runs its hooks if active.
    Component& AttachComponent(std::unique_ptr<Component> c, std::uint8_t hooks,
                               std::string typeName);
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = c->template As<T>()) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_ || !InWorld())
            if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        GetComponents(out);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int i) const { return components_[i].get(); }

    // Internal: ownership moves used by the runtime and the instantiation code.
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    // Re-evaluates the effective active flag from the parent chain and runs hooks.
    void RefreshActivation();

  private:
    friend class Runtime;
    friend class Component;

    void ApplyActivation(bool parentActive);
    void TellParentChanged();
    void TellChildrenChanged();
    void RunDisable(Component& c);
    void RunEnable(Component& c);

    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    static inline std::uint64_t shownSerial_ = 0;
    bool isWorldRoot_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace engine
