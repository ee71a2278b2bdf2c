#pragma once

#include <functional>
#include <vector>

#include "engine/assets/HandlerBinding.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable control: a click (press and release over it) calls the handlers bound in data
// with the button's object as sender, then the listeners added in code.
class Button : public Selectable, public PointerClickHandler {
  public:
    using Listener = std::function<void(GameObject* sender)>;

    std::vector<HandlerBinding> onClick;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs the click when the button is active, enabled and interactable.
    void Press();
    void OnPointerClick(const PointerEventData& e) override;

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
