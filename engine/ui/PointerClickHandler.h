#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants pointer-click events on its object (or from a child
// that handles none itself).
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine
