/*
 * Turns a value and a size into the handle's anchors, and a dragged pointer position back into a
 * value. User changes run from OnDrag through DragTo to SetValue, which rounds, redraws and then
 * notifies listeners. A scroll view listens there and writes back through SetValueWithoutNotify,
 * which skips the listeners.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Scrollbar::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

// True when the value grows against the axis; y counts upward, so TopToBottom is reversed.
bool Scrollbar::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// Five steps turn 0.3 into round(1.2) / 4 = 0.25. A count of 1 stays continuous, which avoids
// dividing by zero.
float Scrollbar::Stepped(float v) const {
    v = std::clamp(v, 0.f, 1.f);
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) {
    v = Stepped(v);
    // Compared after rounding, so a drag within one step notifies nobody.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    listeners_.Notify(*this, value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    value_ = Stepped(v);
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.f, 1.f);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

int Scrollbar::AddListener(std::function<void(float)> fn) {
    return listeners_.Add(std::move(fn));
}

void Scrollbar::RemoveListener(int id) {
    listeners_.Remove(id);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    Vector2 mn = h->AnchorMin(), mx = h->AnchorMax();
    // The handle travels only over the part it does not cover. Value 0.5 with size 0.2 gives
    // anchors 0.4..0.6; reversed, value 0.25 gives 0.6..0.8.
    float movement = value_ * (1 - size_);
    float lo = Reversed() ? 1 - movement - size_ : movement;
    float hi = lo + size_;
    if (Axis() == 0)
        mn.x = lo, mx.x = hi;
    else
        mn.y = lo, mx.y = hi;
    if (mn != h->AnchorMin() || mx != h->AnchorMax()) h->SetAnchors(mn, mx);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// A drag begun off the handle keeps a zero offset, so the handle centres on the pointer.
void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    grabOffset_ = {};
    RectTransform* h = handleRect.Get();
    if (!h) return;
    Vector2 local;
    // Grabbing the handle off-centre keeps that point under the finger.
    if (h->ScreenToLocal(e.position, local) && h->GetRect().Contains(local))
        grabOffset_ = local - h->GetRect().Center();
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DragTo(e.position);
}

void Scrollbar::DragTo(const Vector2& screen) {
    RectTransform* h = handleRect.Get();
    RectTransform* area = h ? h->ParentRect() : nullptr;
    if (!area) return;
    Vector2 local;
    if (!area->ScreenToLocal(screen, local)) return;
    Rect r = area->GetRect();
    int axis = Axis();
    float along = (axis == 0 ? local.x - grabOffset_.x - r.x : local.y - grabOffset_.y - r.y);
    float length = axis == 0 ? r.width : r.height;
    float handle = length * size_;
    float remaining = length - handle;
    // A handle that fills the bar has no room to move.
    if (remaining <= 0) return;
    // On a bar 200 long with size 0.2, the handle is 40 and 160 remain, so a pointer at 100 gives
    // (100 - 20) / 160 = 0.5. SetValue clamps results beyond the ends.
    float v = (along - handle / 2) / remaining;
    SetValue(Reversed() ? 1 - v : v);
}

}  // namespace engine
