#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

// Base of the groups that place their active children (in sibling order) inside the
// rectangle of their object; the layout pass runs them every frame.
class LayoutGroup : public Component {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    RectOffset padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Places the children now.
    virtual void ApplyLayout() = 0;

  protected:
    RectTransform& rectTransform() const;
    // The active children that have rectangles, in sibling order.
    std::vector<RectTransform*> Children() const;
    // Where a block of the given size starts along an axis (0 = x from the left edge, 1 = y
    // down from the top edge), padding and alignment applied.
    float StartOffset(int axis, float requiredSize) const;
    // Puts a child's top-left corner at (x, y) from the group's top-left corner, with a size.
    static void Place(RectTransform& child, float x, float yDown, float width, float height);
};

}  // namespace engine
