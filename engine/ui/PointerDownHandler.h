#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that wants pointer-down events on its object (or from a child
// that handles none itself).
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

}  // namespace engine
