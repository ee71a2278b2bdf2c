#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : gameObject().AddComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    GameObject& go = gameObject();
    for (int i = 0; i < go.ChildCount(); ++i) {
        GameObject* c = go.GetChild(i);
        if (!c->ActiveSelf() || c->PendingDestroy()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    Vector2 size = rectTransform().Size();
    float available = axis == 0 ? size.x : size.y;
    float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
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
    Vector2 pos{x + p.x * w, -(yDown + (1 - p.y) * h)};
    if (child.AnchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

}  // namespace engine
