/*
 * Turns each frame's pointer state into selection, press, click and drag calls on UI objects.
 * Process leads a gesture through Press, Move and Release, which share the pressed object, the
 * drag object and one PointerEventData; Cancel ends a gesture early. Targets are found by climbing
 * from the topmost hit and kept as Refs, because a handler may destroy them between calls.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIModule.h"

namespace engine {
namespace {

// The first object from go upwards with a live component implementing H.
template <typename H>
GameObject* HandlerObject(GameObject* go) {
    // An inactive object or a disabled component is passed over, but the climb goes on to the
    // parents.
    for (; go; go = go->Parent()) {
        if (!go->ActiveInHierarchy()) continue;
        for (int i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (c->IsActiveAndEnabled() && c->As<H>()) return go;
        }
    }
    return nullptr;
}

// Calls fn on every live component of go implementing H; stops if go dies meanwhile.
template <typename H, typename F>
void Send(GameObject* go, F&& fn) {
    if (!go) return;
    // The components are gathered first as Refs, because a handler may add, remove or destroy
    // components, or the object itself, during the loop.
    Ref<GameObject> alive(go);
    std::vector<Ref<Component>> comps;
    for (int i = 0; i < go->ComponentCount(); ++i) comps.emplace_back(go->GetComponentAt(i));
    for (auto& r : comps) {
        if (!alive) return;
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = c->As<H>()) fn(*h);
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto* m = Runtime::Current().FindModule<UIModule>();
    return m ? m->CurrentEventSystem() : nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Set before the callbacks, so a handler that asks for the selection gets the new one. If
    // OnDeselect selects something else, the check below withholds the outdated OnSelect.
    selected_ = go;
    if (old)
        if (auto* s = old->GetComponent<Selectable>()) s->OnDeselect();
    if (go && selected_.Get() == go)
        if (auto* s = go->GetComponent<Selectable>()) s->OnSelect();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screen) const {
    return UIModule::Get().Raycast(screen);
}

bool EventSystem::IsPointerOverUI() const {
    return !RaycastAll(UIModule::Get().LastPointer().position).empty();
}

void EventSystem::Process(const PointerState& p) {
    if (p.pressed) {
        if (pressing_) Release(p);  // the release went unseen
        Press(p);
    }
    if (pressing_) Move(p);
    // A press and release within one frame still run in full, and a pointer no longer held ends
    // the gesture even when no release was reported.
    if (pressing_ && (p.released || !p.held)) Release(p);
    data_.position = p.position;
}

void EventSystem::Press(const PointerState& p) {
    auto hits = RaycastAll(p.position);
    GameObject* top = hits.empty() ? nullptr : hits[0].gameObject;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = p.position;
    data_.hit = top;
    if (!hits.empty()) data_.worldPosition = hits[0].worldPosition;
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;

    // The selection first, so that updates this frame already see it.
    GameObject* selObj = HandlerObject<Selectable>(top);
    Selectable* sel = selObj ? selObj->GetComponent<Selectable>() : nullptr;
    SetSelected(sel && sel->IsInteractable() ? selObj : nullptr);

    GameObject* pressObj = HandlerObject<PointerDownHandler>(top);
    // With no pointer-down handler, the click handler is remembered instead, so that Release can
    // match it.
    if (!pressObj) pressObj = HandlerObject<PointerClickHandler>(top);
    press_ = pressObj;
    data_.pointerPress = pressObj;
    drag_ = HandlerObject<DragHandler>(top);
    data_.pointerDrag = drag_.Get();
    Send<PointerDownHandler>(pressObj, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
    Send<DragHandler>(drag_.Get(), [&](DragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(const PointerState& p) {
    data_.delta = p.position - data_.position;
    data_.position = p.position;
    GameObject* dragObj = drag_.Get();
    if (!dragObj) return;
    bool moving = data_.delta.x != 0 || data_.delta.y != 0;
    // Measured from where the press began, not per frame: with a threshold of 10, a press at (100,
    // 100) starts dragging at (106, 108).
    if (!dragging_ && (p.position - data_.pressPosition).Magnitude() >= dragThreshold) {
        dragging_ = true;
        data_.dragging = true;
        Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnBeginDrag(data_); });
        // A drag owned by something else (a list under a button) takes the press away.
        if (press_.Get() && press_.Get() != drag_.Get()) {
            Send<PointerUpHandler>(press_.Get(),
                                   [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
            // With the press gone, Release sends no second pointer-up and no click. An object that
            // owns both press and drag skips this block and can still be clicked.
            press_.Reset();
            data_.pointerPress = nullptr;
            eligibleForClick_ = false;
        }
        // The frame that begins a drag sends OnDrag as well.
        moving = true;
    }
    if (dragging_ && moving && drag_.Get())
        Send<DragHandler>(drag_.Get(), [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(const PointerState& p) {
    // Cleared first, so a handler that disables this component finds Cancel returning at once
    // instead of sending pointer-up again.
    pressing_ = false;
    data_.position = p.position;
    auto hits = RaycastAll(p.position);
    GameObject* top = hits.empty() ? nullptr : hits[0].gameObject;
    data_.hit = top;
    GameObject* pressObj = press_.Get();
    Send<PointerUpHandler>(pressObj, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickObj = HandlerObject<PointerClickHandler>(top);
    // The release must resolve to the same object as the press; sliding off and back still counts
    // unless a drag took the press.
    if (pressObj && clickObj == pressObj && eligibleForClick_)
        Send<PointerClickHandler>(clickObj,
                                  [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (dragging_ && drag_.Get())
        Send<DragHandler>(drag_.Get(), [&](DragHandler& h) { h.OnEndDrag(data_); });
    dragging_ = false;
    // Cleared only after OnEndDrag, whose handlers still see it set.
    data_.dragging = false;
    press_.Reset();
    drag_.Reset();
    data_.pointerPress = data_.pointerDrag = nullptr;
}

// Ends the gesture with pointer-up and, if dragging, OnEndDrag, but without a click; the selection
// stays.
void EventSystem::Cancel() {
    if (!pressing_) return;
    pressing_ = false;
    Send<PointerUpHandler>(press_.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    if (dragging_ && drag_.Get())
        Send<DragHandler>(drag_.Get(), [&](DragHandler& h) { h.OnEndDrag(data_); });
    dragging_ = false;
    press_.Reset();
    drag_.Reset();
}

void EventSystem::OnEnable() {
    UIModule::Get().AddEventSystem(this);
}

void EventSystem::OnDisable() {
    Cancel();
    if (auto* m = Runtime::Current().FindModule<UIModule>()) m->RemoveEventSystem(this);
}

}  // namespace engine
