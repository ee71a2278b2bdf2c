#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants pointer-up events on its object (or from a child
// that handles none itself).
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

}  // namespace engine
