/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Pointer
 * presses and drags become a 0..1 position in DragTo, then a value in SetNormalizedValue, and end
 * in SetValue, which clamps, redraws and notifies listeners. Changing either end of the range also
 * goes through SetValue, so the value and the visuals follow.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // The ends may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Also works for a reversed range: with minimum 10 and maximum 0, value 2.5 gives -7.5 / -10 =
// 0.75. Equal ends give 0 instead of dividing by zero.
float Slider::NormalizedValue() const {
    if (std::fabs(maxValue_ - minValue_) < 1e-9f) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.f, 1.f));
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value_) {
        // The range may have changed even though the value did not: value 5 with the maximum
        // raised from 10 to 20 moves the fill from 0.5 to 0.25, without notifying.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    listeners_.Notify(*this, value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

// Listeners hear of it only if the new range moves the value, as when value 5 meets a minimum of
// 6.
void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

int Slider::AddListener(std::function<void(float)> fn) {
    return listeners_.Add(std::move(fn));
}

void Slider::RemoveListener(int id) {
    listeners_.Remove(id);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    if (RectTransform* f = fillRect.Get()) {
        Vector2 mn = f->AnchorMin(), mx = f->AnchorMax();
        // At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed. The anchors across the bar
        // stay as they are.
        float lo = Reversed() ? 1 - n : 0, hi = Reversed() ? 1 : n;
        (axis == 0 ? mn.x : mn.y) = lo;
        (axis == 0 ? mx.x : mx.y) = hi;
        if (mn != f->AnchorMin() || mx != f->AnchorMax()) f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vector2 mn = h->AnchorMin(), mx = h->AnchorMax();
        float at = Reversed() ? 1 - n : n;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        if (mn != h->AnchorMin() || mx != h->AnchorMax()) h->SetAnchors(mn, mx);
    }
}

// Brings the stored value into range without notifying listeners.
void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Clamp(value_);
    UpdateVisuals();
}

// A press alone already moves the value to the pointer, before any drag.
void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) DragTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) DragTo(e.position);
}

void Slider::DragTo(const Vector2& screen) {
    // The bar is the handle's slide area, else the fill's area.
    RectTransform* area = nullptr;
    if (auto* h = handleRect.Get()) area = h->ParentRect();
    if (!area)
        if (auto* f = fillRect.Get()) area = f->ParentRect();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenToLocal(screen, local)) return;
    Rect r = area->GetRect();
    int axis = Axis();
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // With the bar starting at -100 and 200 long, a pointer at -50 gives 0.25, or 0.75 when
    // reversed. Clamping holds the value at an end when the pointer leaves the bar.
    float t = std::clamp(((axis == 0 ? local.x - r.x : local.y - r.y)) / length, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

}  // namespace engine
