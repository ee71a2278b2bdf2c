#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by a component that follows drags starting on its object or its children:
// a press that may become a drag, then begin, every move, and end.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& e) {}
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace engine
