/*
 * Keeps a button's listeners under ids and, on a click, runs the onClick bindings first and then
 * the listeners, provided the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

int Button::AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

int Button::AddListener(std::function<void()> listener) {
    return AddListener([fn = std::move(listener)](GameObject*) { fn(); });
}

// Ids are unique, so the search stops at the first match; an unknown id changes nothing.
void Button::RemoveListener(int id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].id == id) {
            listeners_.erase(listeners_.begin() + static_cast<long>(i));
            return;
        }
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Handlers may hide, destroy or rewire the button: work on copies and stop if it dies.
    Ref<Component> self(this);
    Ref<GameObject> sender(&gameObject());
    auto bindings = onClick;
    // A listener added during a press first runs on the next one, and one removed meanwhile still
    // runs in this one.
    auto listeners = listeners_;
    for (auto& b : bindings) {
        b.Invoke(sender.Get());
        if (!self) return;
    }
    for (auto& l : listeners) {
        l.fn(sender.Get());
        if (!self) return;
    }
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace engine
