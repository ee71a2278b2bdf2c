#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/ComponentKinds.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

// Behaviour attached to a scene object, with the lifecycle hooks the runtime calls.
//
// Created (Awake) runs the first time the object is active in the world; shown (OnEnable) and
// hidden (OnDisable) run on every change of "active and enabled"; Start runs once before the
// first Update. A component added at run time to an active object runs its hooks at once.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // The registered type name (set by the registry or AddComponent), used by data and logs.
    const std::string& TypeName() const { return typeName_; }

    // This component as a T, or null: dynamic_cast, answered from its class's record once
    // the component is attached.
    template <typename T>
    T* As();
    template <typename T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Coroutine routines owned by this component. They stop when it dies or its object is
    // deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    // The object now hangs under another parent (heard by the moved object's own components).
    virtual void OnTransformParentChanged() {}
    // A child was added, removed, reordered, or is to be destroyed at the end of this frame.
    virtual void OnTransformChildrenChanged() {}

    // Which per-frame hooks a concrete type overrides; filled in at creation.
    enum Hook : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    template <typename T>
    static std::uint8_t HooksOf();

  private:
    friend class GameObject;
    friend class Runtime;

    GameObject* owner_ = nullptr;
    ComponentKinds* kinds_ = nullptr;  // its concrete class's record, set when attached
    std::string typeName_;
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool pendingDestroy_ = false;
    int slot_[3] = {-1, -1, -1};
};

template <typename T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else {
        const int slot = kinds_ ? ComponentKinds::SlotOf<T>() : -1;
        const int known = slot >= 0 ? kinds_->Derives(slot) : -1;
        if (known == 0) return nullptr;
        // A class below Component needs no cast once known; an interface beside it does.
        if constexpr (std::is_base_of_v<Component, T>)
            if (known == 1) return static_cast<T*>(this);
        T* t = dynamic_cast<T*>(this);
        if (slot >= 0 && known < 0) kinds_->Remember(slot, t != nullptr);
        return t;
    }
}

template <typename T>
std::uint8_t Component::HooksOf() {
    std::uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        h |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        h |= kFixedUpdate;
    return h;
}

}  // namespace engine
