/*
 * Tracks whether a control may be used and whether it is pressed, and shows both through a tint
 * and an optional scale. Pointer events and disabling go through SetPressed, which changes the
 * scale, then the tint, then calls onPressedChanged. Derived controls that override these handlers
 * call the base versions to keep this feedback.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // Switching off during a press releases it first, so the scale returns to rest.
    if (!interactable_) SetPressed(false);
    UpdateVisual();
}

// Climbs from this object to the root. An enabled group that is not interactable blocks the
// control, and one with ignoreParentGroups ends the climb, but only after its own flag has passed.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* g = &gameObject(); g; g = g->Parent()) {
        std::vector<CanvasGroup*> groups;
        g->GetComponents(groups);
        for (auto* cg : groups) {
            if (!cg->Enabled()) continue;
            if (!cg->interactable) return false;
            if (cg->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetPressed(true);
}

// Has no interactable check, so a press can end even if a group was switched off meanwhile.
void Selectable::OnPointerUp(const PointerEventData&) {
    SetPressed(false);
}

void Selectable::SetPressed(bool pressed) {
    // A repeated press must stop here, or restScale_ would capture the already scaled size and the
    // control would not return to its rest scale.
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (pressedScale != 1) {
        if (pressed) {
            restScale_ = transform().LocalScale();
            transform().SetLocalScale(restScale_ * pressedScale);
        } else {
            transform().SetLocalScale(restScale_);
        }
    }
    UpdateVisual();
    if (onPressedChanged) onPressedChanged(*this, pressed);
}

void Selectable::UpdateVisual() {
    // Without a target set, the graphic on the object (it may be added after the control).
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White clears a tint left from an earlier ColorTint setting.
        g->SetStateTint(Color::White());
        return;
    }
    // Disabled outranks pressed.
    if (!IsInteractable())
        g->SetStateTint(disabledColor);
    else if (pressed_)
        g->SetStateTint(pressedColor);
    else
        g->SetStateTint(normalColor);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    SetPressed(false);
}

}  // namespace engine
