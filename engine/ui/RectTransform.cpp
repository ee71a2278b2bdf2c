/*
 * Keeps a rectangle's anchored position and its object's local position in agreement, in both
 * directions. CurrentAnchored decides which side holds the latest value, and Sync writes the
 * result to the transform and records what it wrote, so that a later outside move can be
 * recognised. Setters sync at once, while values loaded from data set pending_ and wait for the
 * layout pass or for OnEnable. A changed size or a changed place also marks the layout groups
 * involved.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIModule.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    GameObject* p = gameObject().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    Vector2 parentSize;
    // Equal anchors would multiply the parent's size by zero, so the walk up the parents is
    // skipped.
    if (anchorMin_ != anchorMax_)
        if (auto* p = ParentRect()) parentSize = p->Size();
    // A parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20 give 800 * 0.5 + 20 = 420.
    return Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
    Vector2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::ReferencePoint(const RectTransform* parentRect) const {
    if (!parentRect) return {};
    Vector2 ps = parentRect->Size();
    // The reference is the point at this pivot's fraction of the anchor span, measured from the
    // parent's pivot. With both anchors at 1, a parent pivot of 0.5 and a parent width of 800, x
    // is 800 * (1 - 0.5) = 400. Without a parent rectangle it is zero, and the anchored position
    // equals the local one.
    Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return Vector2::Scale(ps, a - parentRect->pivot_);
}

Vector2 RectTransform::CurrentAnchored() const {
    // A value set but not yet synced wins, since the transform still shows the old place.
    if (pending_) return anchoredPosition_;
    Vector3 l = transform().LocalPosition();
    Vector2 local{l.x, l.y};
    GameObject* parent = gameObject().Parent();
    if (!synced_ || parent_.Get() != parent) {
        // A new parent: a move that kept the world pose changed the local position, and then
        // the object stays where it is; a move that kept the local pose keeps the layout.
        if (synced_ && local == lastWritten_) return anchoredPosition_;
        return local - ReferencePoint(ParentRect());
    }
    // Someone else moved the transform. The reference of the last sync is subtracted, not a fresh
    // one, so that a parent resized since then is not mistaken for a move: local 130 with lastRef_
    // 100 reads as 30.
    if (local != lastWritten_) return local - lastRef_;
    return anchoredPosition_;
}

Vector2 RectTransform::AnchoredPosition() const {
    return CurrentAnchored();
}

void RectTransform::Sync() {
    // Must come first: CurrentAnchored depends on pending_, synced_, parent_, lastWritten_ and
    // lastRef_, which are all replaced below.
    anchoredPosition_ = CurrentAnchored();
    pending_ = false;
    synced_ = true;
    parent_ = gameObject().Parent();
    RectTransform* parentRect = ParentRect();
    Vector2 ref = ReferencePoint(parentRect);
    Vector2 want = anchoredPosition_ + ref;
    Vector3 l = transform().LocalPosition();
    if (l.x != want.x || l.y != want.y) transform().SetLocalPosition({want.x, want.y, l.z});
    lastWritten_ = want;
    lastRef_ = ref;
    dirty_ = false;
    // A new size re-flows the group on this object and the one placing it.
    Vector2 size = Size();
    // The first sync counts as a size change, so the groups hear of a new rectangle even if its
    // size equals the default lastSize_.
    if (!sized_ || size != lastSize_) {
        sized_ = true;
        lastSize_ = size;
        if (group_) group_->SetLayoutDirty();
        if (parentRect && parentRect->group_) parentRect->group_->SetLayoutDirty();
    }
}

void RectTransform::TellParentGroup() const {
    if (const GameObject* p = gameObject().Parent())
        if (auto* prt = p->GetComponent<RectTransform>(); prt && prt->group_)
            prt->group_->SetLayoutDirty();
}

void RectTransform::SetLayoutDirty() {
    // Inactive rectangles are placed when they are shown.
    if (dirty_ || !gameObject().ActiveInHierarchy() || !Runtime::HasCurrent()) return;
    // Sync clears this flag; until then further calls return early, and the module is told once.
    dirty_ = true;
    Runtime::Current().Module<UIModule>().MarkRectDirty(*this);
}

void RectTransform::OnEnable() {
    SyncTree();
    TellParentGroup();  // one more row to give room
}

void RectTransform::OnDisable() {
    // One row less (a destroyed row was announced when it was marked).
    if (!gameObject().PendingDestroy()) TellParentGroup();
}

void RectTransform::OnTransformParentChanged() {
    SetLayoutDirty();
}

// A child without a RectTransform ends the walk on its branch: rectangles below it have no
// ParentRect, so a change of size up here does not affect their placement.
void RectTransform::SyncTree() {
    Sync();
    GameObject& go = gameObject();
    for (int i = 0; i < go.ChildCount(); ++i)
        if (auto* rt = go.GetChild(i)->GetComponent<RectTransform>()) rt->SyncTree();
}

void RectTransform::Changed() {
    SyncTree();
    TellParentGroup();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    pending_ = true;
    // Syncing this rectangle alone is enough: those below depend on its size, which is unchanged,
    // and their transforms move along with their parent.
    Sync();
    TellParentGroup();  // a group puts its rows back where they belong
}

void RectTransform::LoadAnchoredPosition(const Vector2& v) {
    anchoredPosition_ = v;
    pending_ = true;
    // Does nothing on an inactive object; pending_ then keeps the value until OnEnable places it.
    SetLayoutDirty();
}

void RectTransform::CopyLayoutFrom(const RectTransform& o) {
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    sizeDelta_ = o.sizeDelta_;
    // Asks the source for its current value, so a move made through its transform is copied too.
    anchoredPosition_ = o.CurrentAnchored();
    pending_ = true;
    SetLayoutDirty();
}

// Setters of the layout keep the anchored position and move the object, so the current
// anchored position is fixed first.
void RectTransform::BeginEdit() {
    anchoredPosition_ = CurrentAnchored();
    // Without this, a rectangle that was never synced would work out its position again from the
    // edited anchors or pivot.
    pending_ = true;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Edit([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    Edit([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Edit([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(const Vector2& v) {
    Edit([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    Edit([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::OffsetMin() const {
    return CurrentAnchored() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return CurrentAnchored() + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 d = v - OffsetMin();
    // Moves the lower left corner and leaves the upper right where it is. On one axis, with
    // position 0, size 100 and pivot 0.5, the lower offset is -50; setting it to -30 gives d = 20,
    // position 10 and size 80, and the upper offset stays 10 + 40 = 50.
    Vector2 pos = CurrentAnchored() + Vector2::Scale(d, Vector2{1, 1} - pivot_);
    anchoredPosition_ = pos;
    pending_ = true;
    sizeDelta_ = sizeDelta_ - d;
    Changed();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - OffsetMax();
    Vector2 pos = CurrentAnchored() + Vector2::Scale(d, pivot_);
    anchoredPosition_ = pos;
    pending_ = true;
    sizeDelta_ = sizeDelta_ + d;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize;
    if (auto* p = ParentRect()) parentSize = p->Size();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.yMax(), 0});
    out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const {
    const Affine& w = transform().World();
    // Solve in the rectangle's plane: world = t + a·x + b·y, with a and b its x and y axes.
    Vector3 ax{w.m[0][0], w.m[1][0], w.m[2][0]};
    Vector3 ay{w.m[0][1], w.m[1][1], w.m[2][1]};
    Vector3 d = world - w.t;
    // The axes carry scale and may not be perpendicular, so both unknowns are solved together from
    // dot products. Any part of d perpendicular to the plane drops out of them.
    float aa = Vector3::Dot(ax, ax), ab = Vector3::Dot(ax, ay), bb = Vector3::Dot(ay, ay);
    float det = aa * bb - ab * ab;
    if (std::fabs(det) < 1e-20f) return false;  // collapsed to a line or a point
    float da = Vector3::Dot(d, ax), db = Vector3::Dot(d, ay);
    Vector2 local{(da * bb - db * ab) / det, (db * aa - da * ab) / det};
    return GetRect().Contains(local);
}

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    Canvas* canvas = nullptr;
    for (GameObject* g = &gameObject(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) canvas = c;
    if (!canvas) return false;
    Vector3 p = transform().InverseTransformPoint(canvas->ScreenToWorld(screen));
    local = {p.x, p.y};
    return true;
}

}  // namespace engine
