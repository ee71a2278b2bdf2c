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

// A value between a minimum and a maximum shown by a fill rectangle growing along the bar
// and an optional handle; pressing or dragging on the bar sets the value when interactable.
class Slider : public Selectable, public DragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // The value as 0..1 between minimum and maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    int AddListener(std::function<void(float)> fn);
    void RemoveListener(int id);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;

  private:
    friend void RegisterUIComponents();

    int Axis() const;
    bool Reversed() const;
    float Clamp(float v) const;
    void UpdateVisuals();
    void DragTo(const Vector2& screen);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    ValueListeners listeners_;
};

}  // namespace engine
