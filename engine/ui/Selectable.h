#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

// Base of the controls the event system can select: an interactable flag (also switched by
// the canvas groups above), a target graphic tinted while pressed or disabled, and an
// optional press scale for feedback.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    enum class Transition { None, ColorTint };

    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1);
    Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
    float pressedScale = 1;  // the object's scale is multiplied by this while pressed
    // Called when the pressed state changes, for custom feedback (sounds, animations).
    std::function<void(Selectable&, bool pressed)> onPressedChanged;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The own flag and every enclosing canvas group's.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    // Selection changes from the event system.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void SetPressed(bool pressed);
    void UpdateVisual();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    Vector3 restScale_;
};

}  // namespace engine
