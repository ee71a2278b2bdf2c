/*
 * Moves a content rectangle inside a view rectangle by dragging, inertia, edge spring and
 * scrollbars. The drag handlers place the content directly, while LateUpdate moves it when no drag
 * is active, measures the drag speed that inertia later uses, then refreshes the bars and reports
 * changes. Edge handling goes through CalculateOffset, which compares both rectangles in the
 * view's space. Scrollbar values come back through a listener into SetNormalizedPosition, and
 * updatingBars_ keeps the view's own bar updates from scrolling it again.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// Falls back to this object's own rectangle and adds one if it is missing, so even this const call
// can change the object.
RectTransform& ScrollRect::ViewRect() const {
    if (auto* v = viewport.Get()) return *v;
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    return ViewRect().GetRect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    RectTransform& view = ViewRect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Scaled or rotated content still gives an upright box here, which can be compared with
    // ViewBounds.
    for (auto& w : corners) {
        Vector3 p = view.transform().InverseTransformPoint(w);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view behaves as if it filled the view, held at its pivot.
    Rect v = ViewBounds();
    Vector2 pivot = c->Pivot();
    // With a view 100 wide and content at 0..40, pivot.x 0 gives cx 50 and bounds 0..100, while
    // pivot.x 1 gives -60..40.
    if (v.width > b.width) {
        float cx = b.Center().x - (v.width - b.width) * (pivot.x - 0.5f);
        b = {cx - v.width / 2, b.y, v.width, b.height};
    }
    if (v.height > b.height) {
        float cy = b.Center().y - (v.height - b.height) * (pivot.y - 0.5f);
        b = {b.x, cy - v.height / 2, b.width, v.height};
    }
    return b;
}

// Gives the correction that brings the content back to the edge after a move by delta; it is zero
// on an axis that is in range or switched off. With the view at 0..100 and content at 0..300,
// delta.x 20 opens a gap of 20 at the left, so the offset is -20.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect v = ViewBounds(), c = ContentBounds();
    if (horizontal) {
        float minOff = v.x - (c.x + delta.x), maxOff = v.xMax() - (c.xMax() + delta.x);
        if (minOff < -0.001f)
            offset.x = minOff;
        else if (maxOff > 0.001f)
            offset.x = maxOff;
    }
    if (vertical) {
        float minOff = v.y - (c.y + delta.y), maxOff = v.yMax() - (c.yMax() + delta.y);
        if (maxOff > 0.001f)
            offset.y = maxOff;
        else if (minOff < -0.001f)
            offset.y = minOff;
    }
    return offset;
}

// Keeps the sign of over and levels off toward viewSize. With both at 100 it gives (1 - 1 / 1.55)
// * 100, about 35.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = over < 0 ? -1.f : 1.f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

// Takes one step and updates velocity in place, so the caller must hand the same speed back on the
// next step. The factor e approximates exp(-x).
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                             float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that passes the target snaps to it with zero velocity, so the spring does not swing
    // around the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

Vector2 ScrollRect::ContentPosition() const {
    return content ? content->AnchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->AnchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() {
    Rect v = ViewBounds(), c = ContentBounds();
    Vector2 out;
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        // With nothing hidden the division below would be by about zero, so the result is just one
        // end or the other.
        if (cSize - vSize <= 0.001f) return vMin > cMin + 0.001f ? 1.f : 0.f;
        // With the view at 0..100 and content at -50..250, 50 of the 200 hidden units lie before
        // the view, giving 0.25.
        return (vMin - cMin) / (cSize - vSize);
    };
    out.x = axis(v.x, v.width, c.x, c.width);
    out.y = axis(v.y, v.height, c.y, c.height);
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Inverts NormalizedPosition on one axis: 0.25 with 200 units hidden puts the content's start 50
// before the view's. The value is not clamped here.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect vb = ViewBounds(), cb = ContentBounds();
    float hidden = axis == 0 ? cb.width - vb.width : cb.height - vb.height;
    float wantMin = (axis == 0 ? vb.x : vb.y) - value * hidden;
    float shift = wantMin - (axis == 0 ? cb.x : cb.y);
    if (std::fabs(shift) <= 0.01f) return;
    // The axis also loses its speed below, so inertia does not carry the content away from the
    // requested place.
    Vector2 p = c->AnchoredPosition();
    (axis == 0 ? p.x : p.y) += shift;
    c->SetAnchoredPosition(p);
    (axis == 0 ? velocity.x : velocity.y) = 0;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity = {};
}

// OnDrag measures from this start and not from the previous event, so edge resistance does not
// build up over a drag.
void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!IsActiveAndEnabled()) return;
    pointerStart_ = {};
    ViewRect().ScreenToLocal(e.position, pointerStart_);
    contentStart_ = ContentPosition();
    dragging_ = true;
    if (onBeginDrag) onBeginDrag(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!ViewRect().ScreenToLocal(e.position, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    // The position now lies on the edge, and elastic mode gives back part of the pull: an offset
    // of -100 in a view of 100 leaves the content about 35 past it.
    if (movementType == MovementType::Elastic) {
        Rect v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
    if (onDrag) onDrag(e);
}

// The velocity stays as LateUpdate last measured it, which is what lets the content coast on.
void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (onEndDrag) onEndDrag(e);
}

// Ends a drag without calling onEndDrag; an OnEndDrag that follows returns early.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    HookScrollbars();
    float dt = static_cast<float>(Runtime::Current().DeltaTime());
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = axis == 0 ? velocity.x : velocity.y;
            float& pos = axis == 0 ? position.x : position.y;
            float off = axis == 0 ? offset.x : offset.y;
            // The spring starts from the current speed, so a fling can run past the edge before it
            // returns.
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = vel;
                pos = SmoothDamp(pos, pos + off, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                vel = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: a rate of 0.135 keeps
                // about 0.37 over half a second, and two such halves multiply to 0.135.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    // Must run before prevPosition_ is renewed below. A 0.02 s frame blends in a fifth of the
    // fresh speed, which smooths jitter, and one of 0.1 s or more takes it whole.
    if (dragging_ && inertia && dt > 0) {
        Vector2 fresh = (ContentPosition() - prevPosition_) / dt;
        float t = std::min(1.f, dt * 10);
        velocity = velocity + (fresh - velocity) * t;
    }
    Rect v = ViewBounds(), c = ContentBounds();
    Vector2 p = ContentPosition();
    if (!havePrev_ || !(v == prevView_) || !(c == prevContent_) || p != prevPosition_) {
        UpdateScrollbars();
        // The first pass, and one after a bar was swapped, fill the bars without reporting a
        // change.
        if (havePrev_ && onValueChanged) onValueChanged(NormalizedPosition());
        // These values were read before the callback, so content moved inside it counts as a
        // change on the next pass.
        prevView_ = v;
        prevContent_ = c;
        prevPosition_ = p;
        havePrev_ = true;
    }
}

void ScrollRect::HookScrollbars() {
    // Dragging a scrollbar scrolls the view; hooked once the bars are known.
    auto hook = [this](Ref<Scrollbar>& hooked, int& id, const Ref<Scrollbar>& bar, int axis) {
        if (hooked == bar) return;
        havePrev_ = false;  // a new bar needs the current value and size
        // The replaced bar must stop driving this view.
        if (auto* old = hooked.Get()) old->RemoveListener(id);
        hooked = bar;
        // The listener keeps a Ref and checks it on each call, because the bar may outlive this
        // view.
        if (auto* b = hooked.Get())
            id = b->AddListener([self = Ref<ScrollRect>(this), axis](float value) {
                if (auto* s = self.Get()) s->OnScrollbar(axis, value);
            });
    };
    hook(hookedH_, hookIdH_, horizontalScrollbar, 0);
    hook(hookedV_, hookIdV_, verticalScrollbar, 1);
}

void ScrollRect::OnScrollbar(int axis, float value) {
    if (updatingBars_) return;
    SetNormalizedPosition(value, axis);
}

// The silent setter matters for stepped bars: with 3 steps, 0.3 is shown as 0.5, and notifying
// would pull the content there. A view of 100 over content of 300 gives a handle size of a third.
void ScrollRect::UpdateScrollbars() {
    Rect v = ViewBounds(), c = ContentBounds();
    Vector2 n = NormalizedPosition();
    updatingBars_ = true;
    if (auto* b = horizontalScrollbar.Get()) {
        b->SetSize(c.width > 0 ? std::clamp(v.width / c.width, 0.f, 1.f) : 1);
        b->SetValueWithoutNotify(n.x);
    }
    if (auto* b = verticalScrollbar.Get()) {
        b->SetSize(c.height > 0 ? std::clamp(v.height / c.height, 0.f, 1.f) : 1);
        b->SetValueWithoutNotify(n.y);
    }
    updatingBars_ = false;
}

}  // namespace engine
