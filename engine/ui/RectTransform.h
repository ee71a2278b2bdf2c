#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

namespace engine {

void RegisterUIComponents();

// A UI object's rectangle, placed inside its parent's rectangle by anchors, pivot, anchored
// position and size delta (all in the parent's units: reference pixels under a canvas).
//
// The object's transform stays the one truth for where it is in the world: the rectangle
// writes the transform's local position (anchor reference point + anchored position), and a
// local or world position written by anyone else is read back as a new anchored position.
// When the parent's rectangle changes size, the anchored position is kept and the object
// moves, as a stretched or corner-anchored element should.
class LayoutGroup;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);

    // Edges relative to the anchors: lower left and upper right corner offsets.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rectangle in the object's own space (origin at the pivot) and its size.
    Rect GetRect() const;
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets the size along one axis whatever the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Whether a world point falls inside the rectangle (projected along the object's z).
    bool ContainsWorldPoint(const Vector3& world) const;

    // A screen point (pixels, origin top left) in this rectangle's own space, through the
    // canvas above it; false when there is none.
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    // Brings the transform in line with the rectangle (setters run it at once, the layout
    // pass for rectangles marked dirty) and then does the same for the rectangles below.
    void Sync();
    void SyncTree();
    // Whether the next layout pass brings this rectangle and those below it in line (set when
    // it moved to another parent or took a layout from data without being placed).
    bool LayoutDirty() const { return dirty_; }
    // Marks it so (shown rectangles only: the rest are placed when they are shown).
    void SetLayoutDirty();
    // The layout group on the same object, while it is shown (kept by the group).
    LayoutGroup* Group() const { return group_; }

    // Placed as soon as the object joins the active world, so reads in the same frame agree.
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Data setters: values from a template or scene, applied when the object is placed.
    void LoadAnchoredPosition(const Vector2& v);
    void CopyLayoutFrom(const RectTransform& other);

  private:
    friend void RegisterUIComponents();

    Vector2 ReferencePoint(const RectTransform* parentRect) const;
    Vector2 CurrentAnchored() const;
    void Changed();
    // A template: a std::function holding the setters' lambdas would take the heap.
    template <typename F>
    void Edit(F&& change) {
        BeginEdit();
        change();
        Changed();
    }
    void BeginEdit();
    // Tells the group that places this rectangle that it must run again.
    void TellParentGroup() const;
    friend class LayoutGroup;
    friend class UIModule;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
    bool pending_ = false;  // anchoredPosition_ wins over the transform at the next sync
    bool synced_ = false;
    bool dirty_ = false;
    bool sized_ = false;
    Vector2 lastSize_;
    LayoutGroup* group_ = nullptr;
    Ref<GameObject> parent_;
    Vector2 lastWritten_;
    Vector2 lastRef_;
};

}  // namespace engine
