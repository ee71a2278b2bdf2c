#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace tw {

// A place where start-up code adds components to an Owner's object as the owner wakes, so the
// owner never names what is added (the bots for --autoplay, the developer tools).
template <class Owner>
class AttachHook {
  public:
    using Attach = std::function<void(engine::GameObject&)>;

    // Set replaces every attachment; Add puts one more after them.
    static void Set(Attach attach) {
        attach_.clear();
        Add(std::move(attach));
    }
    static void Add(Attach attach) {
        if (attach) attach_.push_back(std::move(attach));
    }
    static void Run(engine::GameObject& go) {
        for (const auto& attach : attach_) attach(go);
    }

  private:
    static inline std::vector<Attach> attach_;
};

}  // namespace tw
