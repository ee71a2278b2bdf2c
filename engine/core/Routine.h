#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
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
double NowGameTime();
double NowRealTime();
std::uint64_t NowFrame();
}  // namespace detail

// The awaitables below are their own awaiters and trivially destructible where they can be:
// GCC 12 destroys the temporary of a co_await expression twice, which is harmless only for
// such types. WaitUntil holds a std::function, so await a named one:
//   engine::WaitUntil done{[req] { return req->IsDone(); }};
//   co_await done;

// Resume after this many seconds of game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w.kind = RoutineWait::kSeconds;
        w.until = detail::NowGameTime() + seconds;
    }
    void await_resume() const noexcept {}
};

// Resume after this many seconds of real time (ignores pauses).
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w.kind = RoutineWait::kRealSeconds;
        w.until = detail::NowRealTime() + seconds;
    }
    void await_resume() const noexcept {}
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w.kind = RoutineWait::kFrame;
        w.frame = detail::NowFrame();
    }
    void await_resume() const noexcept {}
};

// Resume after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait.kind = RoutineWait::kEndOfFrame;
    }
    void await_resume() const noexcept {}
};

// Resume on the first frame the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto& w = h.promise().wait;
        w.kind = RoutineWait::kUntil;
        w.condition = condition;
    }
    void await_resume() const noexcept {}
};

static_assert(std::is_trivially_destructible_v<WaitSeconds> &&
              std::is_trivially_destructible_v<NextFrame> &&
              std::is_trivially_destructible_v<EndOfFrame>);

}  // namespace engine
