#pragma once

#include <functional>
#include <utility>

namespace engine {
class GameObject;
}

namespace tw {

// A place where start-up code adds components to an Owner's object as the owner wakes, so the
// owner never names what is added (the bots for --autoplay).
template <class Owner>
class AttachHook {
  public:
    using Attach = std::function<void(engine::GameObject&)>;

    static void Set(Attach attach) { attach_ = std::move(attach); }
    static void Run(engine::GameObject& go) {
        if (attach_) attach_(go);
    }

  private:
    static inline Attach attach_;
};

}  // namespace tw
