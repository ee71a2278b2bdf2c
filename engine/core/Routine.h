#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint32_t;

// What a suspended routine waits for.
struct RoutineWait {
    enum Kind : std::uint8_t { kNone, kSeconds, kRealSeconds, kFrame, kEndOfFrame, kUntil };
    Kind kind = kNone;
    double until = 0;                 // game or real time at which to resume
    std::uint64_t frame = 0;          // resume on a later frame than this one
    std::function<bool()> condition;  // kUntil: resume once true
};

// A delayed routine written as a C++ coroutine: co_await WaitSeconds{0.1f}, NextFrame{}, ...
// Created suspended; a component's StartRoutine hands it to the runtime.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }
    Handle Get() const { return handle_; }

  private:
    Handle handle_;
};

namespace detail {
// Shared awaiter: records the wait in the promise and always suspends.
template <typename Fill>
struct WaitAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
    void await_resume() const noexcept {}
};
double NowGameTime();
double NowRealTime();
std::uint64_t NowFrame();
}  // namespace detail

// Resume after this many seconds of game time.
struct WaitSeconds {
    float seconds;
    auto operator co_await() const {
        double until = detail::NowGameTime() + seconds;
        return detail::WaitAwaiter<std::function<void(RoutineWait&)>>{[until](RoutineWait& w) {
            w.kind = RoutineWait::kSeconds;
            w.until = until;
        }};
    }
};

// Resume after this many seconds of real time (ignores pauses).
struct WaitRealSeconds {
    float seconds;
    auto operator co_await() const {
        double until = detail::NowRealTime() + seconds;
        return detail::WaitAwaiter<std::function<void(RoutineWait&)>>{[until](RoutineWait& w) {
            w.kind = RoutineWait::kRealSeconds;
            w.until = until;
        }};
    }
};

// Resume on the next frame.
struct NextFrame {
    auto operator co_await() const {
        auto frame = detail::NowFrame();
        return detail::WaitAwaiter<std::function<void(RoutineWait&)>>{[frame](RoutineWait& w) {
            w.kind = RoutineWait::kFrame;
            w.frame = frame;
        }};
    }
};

// Resume after this frame has been drawn.
struct EndOfFrame {
    auto operator co_await() const {
        return detail::WaitAwaiter<std::function<void(RoutineWait&)>>{
            [](RoutineWait& w) { w.kind = RoutineWait::kEndOfFrame; }};
    }
};

// Resume on the first frame the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    auto operator co_await() const {
        auto c = condition;
        return detail::WaitAwaiter<std::function<void(RoutineWait&)>>{[c](RoutineWait& w) {
            w.kind = RoutineWait::kUntil;
            w.condition = c;
        }};
    }
};

}  // namespace engine
