#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Code-side listeners of a value widget (slider, scrollbar), by id.
class ValueListeners {
  public:
    int Add(std::function<void(float)> fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void Remove(int id) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [id](const Listener& l) { return l.id == id; }),
                         listeners_.end());
    }
    // Calls each listener present now; stops if one of them destroyed the owner.
    void Notify(Component& owner, float value) const {
        Ref<Component> self(owner);
        auto copy = listeners_;
        for (auto& l : copy) {
            l.fn(value);
            if (!self) return;
        }
    }

  private:
    struct Listener {
        int id;
        std::function<void(float)> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
