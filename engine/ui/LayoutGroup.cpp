/*
 * Keeps a layout group registered while it is enabled and gives subclasses the tools to place
 * children. RunLayout wraps the subclass's ApplyLayout, which can list the Children, find its
 * origin with StartOffset and set each rectangle with Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace engine {

LayoutGroup::~LayoutGroup() {
    if (registered_ && Runtime::HasCurrent())
        if (auto* m = Runtime::Current().FindModule<UIModule>()) m->RemoveLayoutGroup(this);
}

RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() {
    rect_ = &rectTransform();
    rect_->group_ = this;
    dirty_ = true;
    registered_ = true;
    Runtime::Current().Module<UIModule>().AddLayoutGroup(this);
}

void LayoutGroup::OnDisable() {
    // Another group may have claimed the rectangle since; its link is left alone.
    if (rect_ && rect_->group_ == this) rect_->group_ = nullptr;
    rect_ = nullptr;
    registered_ = false;
    if (auto* m = Runtime::Current().FindModule<UIModule>()) m->RemoveLayoutGroup(this);
}

const std::vector<RectTransform*>& LayoutGroup::Children() const {
    // One buffer is reused, so each call overwrites the list an earlier caller still refers to.
    children_.clear();
    GameObject& go = gameObject();
    for (int i = 0; i < go.ChildCount(); ++i) {
        GameObject* c = go.GetChild(i);
        if (!c->ActiveSelf() || c->PendingDestroy()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) children_.push_back(rt);
    }
    return children_;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    Vector2 size = rectTransform().Size();
    float available = axis == 0 ? size.x : size.y;
    float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // The enum runs row by row through a 3x3 grid: MiddleRight is 5, so column 2 gives 1 and row 1
    // gives 0.5. With width 400, padding 10 on each side and 200 required, x starts at 10 + 180 *
    // 1 = 190.
    int a = static_cast<int>(childAlignment);
    float along = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return (axis == 0 ? padding.left : padding.top) + (available - withPadding) * along;
}

void LayoutGroup::Place(RectTransform& child, float x, float yDown, float w, float h) {
    const Vector2 corner{0, 1};
    if (child.AnchorMin() != corner || child.AnchorMax() != corner)
        child.SetAnchors(corner, corner);
    if (child.SizeDelta() != Vector2{w, h}) child.SetSizeDelta({w, h});
    Vector2 p = child.Pivot();
    // The anchored position is that of the pivot, with y upwards: a 100x40 child with a central
    // pivot placed at (10, 20) gets (60, -40).
    Vector2 pos{x + p.x * w, -(yDown + (1 - p.y) * h)};
    if (child.AnchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

bool LayoutGroup::SettingsChanged() const {
    return !(padding == keptPadding_) || childAlignment != keptAlignment_;
}

void LayoutGroup::KeepSettings() {
    keptPadding_ = padding;
    keptAlignment_ = childAlignment;
}

void LayoutGroup::RunLayout() {
    // What placing the children tells this group about them is its own doing.
    applying_ = true;
    ApplyLayout();
    applying_ = false;
    dirty_ = false;
    // Stored after the layout, so LayoutDue stays false until something changes again.
    KeepSettings();
}

}  // namespace engine
