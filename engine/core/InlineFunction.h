#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Room = 64>
class InlineFunction;

// A callable kept inside the object when it fits in Room bytes (a lambda holding a few handles
// and values), on the heap only when it does not: callbacks made every few frames (a tween's
// completion, a delayed call) then cost no allocation, which std::function's small buffer of
// two pointers cannot promise. Move-only; empty calls nothing and tests false.
template <typename R, typename... Args, std::size_t Room>
class InlineFunction<R(Args...), Room> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_same_v<D, std::function<R(Args...)>>) {
            if (!f) return;  // an empty std::function stays empty
        } else if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;
        }
        Store<D>(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <typename F,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                          std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction& operator=(F&& f) {
        Reset();
        InlineFunction made(std::forward<F>(f));
        MoveFrom(made);
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const {
        if (!call_) throw std::bad_function_call();
        return call_(const_cast<void*>(static_cast<const void*>(room_)),
                     std::forward<Args>(args)...);
    }

  private:
    enum class Op { MoveTo, Destroy };
    using Call = R (*)(void*, Args&&...);
    using Manage = void (*)(Op, void* self, void* target);

    template <typename D>
    static constexpr bool kInside =
        sizeof(D) <= Room &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <typename D, typename F>
    void Store(F&& f) {
        if constexpr (kInside<D>) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
            call_ = [](void* p, Args&&... a) -> R {
                return std::invoke(*static_cast<D*>(p), std::forward<Args>(a)...);
            };
            manage_ = [](Op op, void* self, void* target) {
                D* d = static_cast<D*>(self);
                if (op == Op::MoveTo) ::new (target) D(std::move(*d));
                d->~D();
            };
        } else {
            D* held = new D(std::forward<F>(f));
            ::new (static_cast<void*>(room_)) D*(held);
            call_ = [](void* p, Args&&... a) -> R {
                return std::invoke(**static_cast<D**>(p), std::forward<Args>(a)...);
            };
            manage_ = [](Op op, void* self, void* target) {
                D** d = static_cast<D**>(self);
                if (op == Op::MoveTo)
                    ::new (target) D*(*d);
                else
                    delete *d;
            };
        }
    }

    void MoveFrom(InlineFunction& o) noexcept {
        if (!o.call_) return;
        o.manage_(Op::MoveTo, o.room_, room_);
        call_ = o.call_;
        manage_ = o.manage_;
        o.call_ = nullptr;
        o.manage_ = nullptr;
    }

    void Reset() {
        if (manage_) manage_(Op::Destroy, room_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char room_[Room];
    Call call_ = nullptr;
    Manage manage_ = nullptr;
};

// What tweens and sequences call back: room for a lambda of a few handles and values.
using Callback = InlineFunction<void(), 64>;

}  // namespace engine
