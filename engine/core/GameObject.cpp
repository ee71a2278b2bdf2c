/*
 * Keeps the scene tree and turns changes in it into lifecycle hooks. An object in the tree is
 * owned by its parent or by the runtime's root list, and moves pass that ownership along as a
 * unique_ptr. SetActive, AdoptChild and SetParent all end in RefreshActivation, which works out
 * the effective active flag and lets ApplyActivation walk down the subtree. Hooks run in the
 * middle of these walks and may change the tree, so flags are set before the hooks and the lists
 * are walked by index.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string name_) : name(std::move(name_)), transform(*this) {}

GameObject::~GameObject() {
    ++shownSerial_;
    // Children first, so that handles into the subtree die before their ancestors'.
    children_.clear();
    // Cleared by hand because members die in reverse order of declaration, which would take the
    // components before the children.
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *go;
    if (parent)
        parent->AdoptChild(std::move(go));
    else
        Runtime::Current().AddRoot(std::move(go));
    return ref;
}

bool GameObject::InWorld() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->isWorldRoot_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// A parentless object that is not a world root counts as hidden, so a tree built apart runs no
// hooks until it is adopted.
void GameObject::RefreshActivation() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : isWorldRoot_;
    ApplyActivation(parentActive);
}

// live_ is set before OnEnable, so a component that disables itself in that hook is seen as live
// and gets its OnDisable.
void GameObject::RunEnable(Component& c) {
    c.live_ = true;
    auto& rt = Runtime::Current();
    rt.Register(c);
    if (!c.started_) rt.QueueStart(c);
    c.OnEnable();
}

void GameObject::RunDisable(Component& c) {
    c.live_ = false;
    Runtime::Current().Unregister(c);
    c.OnDisable();
}

void GameObject::ApplyActivation(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged flag ends the walk, as for a child switched off by itself under a parent being
    // shown.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        ++shownSerial_;
        // A component added by a hook during this loop has already run its own hooks in
        // AttachComponent; awoken_ and live_ keep it from running them twice when the index
        // reaches it.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (!activeInHierarchy_) return;  // a hook switched us off again
            Component* c = components_[i].get();
            if (c->pendingDestroy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
                if (!activeInHierarchy_) return;
            }
            if (c->enabled_ && !c->live_) RunEnable(*c);
        }
        for (size_t i = 0; i < children_.size(); ++i) {
            if (!activeInHierarchy_) return;
            children_[i]->ApplyActivation(true);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->live_) RunDisable(*c);
        }
        if (Runtime::HasCurrent()) Runtime::Current().StopRoutinesOfObject(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->ApplyActivation(false);
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    if (isWorldRoot_) return Runtime::Current().RootIndex(*this);
    return 0;
}

// Under a parent, index is the final place, counted after removal: in A B C D, moving A to 2 gives
// B C A D.
void GameObject::SetSiblingIndex(int index) {
    if (parent_) {
        auto& v = parent_->children_;
        int cur = GetSiblingIndex();
        index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
        if (cur == index || cur < 0) return;
        auto self = std::move(v[cur]);
        v.erase(v.begin() + cur);
        v.insert(v.begin() + index, std::move(self));
        parent_->TellChildrenChanged();
    } else if (isWorldRoot_) {
        auto& rt = Runtime::Current();
        auto self = rt.DetachRoot(*this);
        rt.AddRoot(std::move(self), index);
    }
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->ChildCount() - 1
                            : static_cast<int>(Runtime::Current().Roots().size()) - 1);
}

// Walks one name at a time from this object: empty parts and "." are skipped, ".." climbs, and the
// first child of equal name wins, active or not. An empty path gives this object itself.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!cur->parent_) return nullptr;
            cur = cur->parent_;
            continue;
        }
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

// An object is not its own child, so SetParent tests for that case separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == &child) {
            auto out = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<long>(i));
            out->parent_ = nullptr;
            // A destroyed child was announced when it was marked.
            if (!out->pendingDestroy_) TellChildrenChanged();
            return out;
        }
    }
    return nullptr;
}

// Keeps the child's local transform, so its world pose follows the new parent, unlike SetParent by
// default.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    GameObject& c = *child;
    c.parent_ = this;
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    c.transform.MarkWorldDirty();
    c.TellParentChanged();
    TellChildrenChanged();
    c.RefreshActivation();
}

void GameObject::TellParentChanged() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->pendingDestroy_) components_[i]->OnTransformParentChanged();
}

void GameObject::TellChildrenChanged() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->pendingDestroy_) components_[i]->OnTransformChildrenChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays, int index) {
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Write("SetParent: refusing to parent '", name, "' under its own subtree");
        return;
    }
    // Read before the detach, while the old parent still defines the world pose.
    Vector3 pos = transform.Position();
    Quaternion rot = transform.Rotation();
    Vector3 scale = transform.LossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_)
        self = parent_->DetachChild(*this);
    else if (isWorldRoot_)
        self = Runtime::Current().DetachRoot(*this);
    // Only the holder of the unique_ptr can give the object away; one held by neither a parent nor
    // the root list cannot be taken.
    if (!self) {
        Log::Write("SetParent: '", name, "' is not owned by the world and cannot move");
        return;
    }
    isWorldRoot_ = false;
    transform.MarkWorldDirty();
    if (newParent) {
        self->parent_ = newParent;
        if (index < 0 || index >= newParent->ChildCount())
            newParent->children_.push_back(std::move(self));
        else
            newParent->children_.insert(newParent->children_.begin() + index, std::move(self));
    } else {
        Runtime::Current().AddRoot(std::move(self), index);
    }
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        // The parent's scale is divided out: world scale 6 under a parent of 2 becomes 3 locally,
        // and under a parent of 0 it stays 6.
        Vector3 ps = newParent ? newParent->transform.LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // These hooks wait until the pose is final. Activation comes last and does nothing between two
    // active parents, since DetachChild left activeInHierarchy_ alone, so such a move runs no
    // OnDisable or OnEnable.
    TellParentChanged();
    if (newParent) newParent->TellChildrenChanged();
    RefreshActivation();
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> c, std::uint8_t hooks,
                                       std::string typeName) {
    Component& ref = *c;
    c->owner_ = this;
    c->kinds_ = &ComponentKinds::Of(typeid(*c));
    c->hooks_ = hooks;
    if (!typeName.empty()) c->typeName_ = std::move(typeName);
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        if (!ref.awoken_) {
            ref.awoken_ = true;
            ref.Awake();
        }
        // Awake may have hidden the object, or disabled, enabled or destroyed this component, so
        // each condition is tested afresh.
        if (activeInHierarchy_ && ref.enabled_ && !ref.live_ && !ref.pendingDestroy_)
            RunEnable(ref);
    }
    return ref;
}

}  // namespace engine
