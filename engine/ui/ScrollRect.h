#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class RectTransform;
class Scrollbar;

// A scroll view: its content rectangle moves inside the viewport (its own rectangle when no
// viewport is set) when dragged, keeps going with inertia after release, springs back when
// pulled past the edges, and drives optional scrollbars. The viewport clips the content's
// drawing and hits.
class ScrollRect : public Component, public DragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    std::function<void(const PointerEventData&)> onBeginDrag, onDrag, onEndDrag;
    std::function<void(const Vector2& normalizedPosition)> onValueChanged;

    Vector2 velocity;  // content units per second

    // 0..1 along each axis: 0 shows the left / bottom end of the content, 1 the right / top.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& v);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    RectTransform& ViewRect() const;
    // The viewport's rectangle and the content's bounds, both in the viewport's space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // How far content pulled past an edge by overStretching shows (shrinking as it grows).
    static float RubberDelta(float overStretching, float viewSize);
    // The critically damped spring step used for the spring back.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float dt);

  private:
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(Vector2 position);
    Vector2 ContentPosition() const;
    void UpdateScrollbars();
    void OnScrollbar(int axis, float value);
    void HookScrollbars();

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Rect prevView_, prevContent_;
    bool havePrev_ = false;
    bool updatingBars_ = false;
    Ref<Scrollbar> hookedH_, hookedV_;
    int hookIdH_ = 0, hookIdV_ = 0;
};

}  // namespace engine
