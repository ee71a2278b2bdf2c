#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>

namespace tw {

// A lazily created single instance of T. T keeps its parameterless constructor private and
// befriends TSingleton<T>; a public one is refused at compile time.
template <typename T>
class TSingleton {
  public:
    static T& Singleton() {
        static_assert(!std::is_default_constructible_v<T>,
                      "class must contain a private constructor");
        T* p = instance_.load(std::memory_order_acquire);
        if (!p) {
            std::lock_guard<std::mutex> lock(mutex_);
            p = instance_.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                instance_.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

    static bool Exists() { return instance_.load(std::memory_order_acquire) != nullptr; }

    // Drops the instance so the next access makes a fresh one (tests and process end only).
    static void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        delete instance_.exchange(nullptr);
    }

  protected:
    TSingleton() = default;

  private:
    static inline std::atomic<T*> instance_{nullptr};
    static inline std::mutex mutex_;
};

}  // namespace tw
