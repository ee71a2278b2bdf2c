#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// A non-owning handle to a scene object or component that reads as none once its target is gone.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    bool Alive() const { return !life_.expired(); }
    explicit operator bool() const { return Alive(); }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a dead handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Identity comparison; two dead handles to different targets still differ.
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_ && Alive() == o.Alive(); }
    bool operator==(const T* p) const { return Get() == p; }
    // The address the handle was made from, dead or alive (for identity keys only).
    const void* Key() const { return ptr_; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

template <typename T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
