#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueListeners.h"

namespace engine {

void RegisterUIComponents();

class RectTransform;

// A bar with a handle: value 0..1 places the handle, size 0..1 is the handle's share of the
// bar. Dragging the handle changes the value; a scroll view keeps both in step with its
// content.
class Scrollbar : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0 = continuous

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Size() const { return size_; }
    void SetSize(float s);

    // Called with the new value whenever it changes (not for SetValueWithoutNotify).
    int AddListener(std::function<void(float)> fn);
    void RemoveListener(int id);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;

  private:
    friend void RegisterUIComponents();

    int Axis() const;
    bool Reversed() const;
    float Stepped(float v) const;
    void UpdateVisuals();
    void DragTo(const Vector2& screen);

    float value_ = 0;
    float size_ = 0.2f;
    Vector2 grabOffset_;
    ValueListeners listeners_;
};

}  // namespace engine
