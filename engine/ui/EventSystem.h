#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Turns the pointer into UI events, once a frame before the updates: on a press the
// selection becomes the interactable selectable under the pointer (or nothing), pointer-down
// goes to the first handler up from the topmost hit, a release over the same object clicks
// it, and a press that moves past the threshold drags the drag handler it started on
// (cancelling the click). While its object is inactive there is no current event system
// and the UI takes no input at all.
class EventSystem : public Component {
  public:
    float dragThreshold = 10;  // screen pixels

    // The enabled event system of the current runtime; null when none is active.
    static EventSystem* Current();

    GameObject* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(GameObject* go);

    // Every UI graphic under a screen point that takes hits, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screen) const;
    // Whether the pointer (at its last position) is over a UI graphic that takes hits.
    bool IsPointerOverUI() const;
    bool IsDragging() const { return dragging_; }
    const PointerEventData& Pointer() const { return data_; }

    // One frame of pointer input (the UI module calls it in the UI event phase).
    void Process(const PointerState& pointer);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Press(const PointerState& p);
    void Move(const PointerState& p);
    void Release(const PointerState& p);
    void Cancel();

    Ref<GameObject> selected_;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    PointerEventData data_;
    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

}  // namespace engine
